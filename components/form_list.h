// The forms an application object creates and owns: the first one created is the main window.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

template <typename FormBase>
class FormList {
public:
    // Creates a window of class Form into `reference`; `mainCreated` sees the first one before
    // anything else does. When creation fails, `reference` is null again and the error passes on.
    template <std::derived_from<FormBase> Form>
    void Create(Form*& reference, const std::function<void(FormBase&)>& mainCreated);

    FormBase* Main() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    const std::vector<std::unique_ptr<FormBase>>& All() const { return forms_; }
    void Clear() { forms_.clear(); }

private:
    std::vector<std::unique_ptr<FormBase>> forms_;
};

template <typename FormBase>
template <std::derived_from<FormBase> Form>
void FormList<FormBase>::Create(Form*& reference,
                                const std::function<void(FormBase&)>& mainCreated) {
    try {
        auto form = std::make_unique<Form>(nullptr);
        if (forms_.empty()) mainCreated(*form);
        reference = form.get();
        forms_.push_back(std::move(form));
    } catch (...) {
        reference = nullptr;
        throw;
    }
}
