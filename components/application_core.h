// What every backend's application object shares: the title, the forms with the first one as
// the main window, the start-up steps, the general error report over the backend's message box,
// and the locale-change hook. Each backend's TApplication derives from it beside its toolkit's
// own application, and shows the box.
#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "components/form_list.h"
#include "components/message_box.h"
#include "components/start_up.h"
#include "platform/error_report_text.h"
#include "platform/exceptions.h"

template <typename FormBase>
class ApplicationCore {
public:
    ApplicationCore(const ApplicationCore&) = delete;
    ApplicationCore& operator=(const ApplicationCore&) = delete;

    // The application title (components/application_title.h): the error report's caption.
    const std::string& Title() const { return title_; }

    // Creates a window of class Form into `reference`; the first window created is the main
    // window. When creation fails, `reference` is null again and the error passes on.
    template <std::derived_from<FormBase> Form>
    void CreateForm(Form*& reference) {
        forms_.Create(reference, [this](FormBase& main) { MainFormCreated(main); });
    }

    FormBase* MainForm() const { return forms_.Main(); }

    // Runs the start-up steps. An error escaping them is shown by the general error report,
    // one that is not an Exception with an empty text. The process exit code: always 0.
    int Execute(const std::function<void()>& startUp) { return ExecuteStartUp(startUp); }

    // The application message box: modal, every window of the application blocked meanwhile,
    // the focus back where it was afterwards. Flags and answer as the system message box knows
    // them (components/message_box.h).
    virtual int MessageBox(std::string_view text, std::string_view caption, unsigned flags) = 0;

    // The general error report: the message with the closing full stop of
    // platform/error_report_text.h, the title as caption, the error icon.
    void ShowException(const Exception& error) {
        const MessageBoxRequest box = ErrorReportRequest(error.Message(), title_);
        MessageBox(box.text, box.caption, box.flags);
    }
    // The same for whatever was thrown; what is not an Exception shows with an empty text.
    void ShowException(const std::exception_ptr& error) {
        ShowException(Exception(ErrorMessageOf(error)));
    }

    // Runs when the user's locale settings change.
    std::function<void()> OnLocaleChange;

protected:
    explicit ApplicationCore(std::string title) : title_(std::move(title)) {}
    virtual ~ApplicationCore() = default;

    // What the backend does to its main window as it is created, before anything else sees it.
    virtual void MainFormCreated(FormBase& form) = 0;

    FormList<FormBase>& Forms() { return forms_; }
    const FormList<FormBase>& Forms() const { return forms_; }

private:
    std::string title_;
    FormList<FormBase> forms_;
};
