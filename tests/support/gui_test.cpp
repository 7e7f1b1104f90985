#include "tests/support/gui_test.h"

#include <QApplication>
#include <QMessageBox>
#include <ostream>

namespace {

int argc = 1;
char programName[] = "gui_test";
char* argv[] = {programName, nullptr};

constexpr int kWatchdogPeriodMs = 50;
// Far beyond any close path; only a loop that never ends reaches it.
constexpr int kLoopDeadlineMs = 10000;

// "<caption>" saying "<text>", error icon | no icon
std::string Describe(const QWidget& dialog) {
    std::string description = "\"" + dialog.windowTitle().toStdString() + "\"";
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog)) {
        description += " saying \"" + box->text().toStdString() + "\"";
        description += box->icon() == QMessageBox::Critical ? ", error icon"
                       : box->icon() == QMessageBox::NoIcon ? ", no icon"
                                                            : ", another icon";
    }
    return description;
}

}  // namespace

void GuiTest::SetUp() {
    ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen") << "GUI tests run on the offscreen platform";
    application_ = std::make_unique<TApplication>(argc, argv);
    SetMessageBoxObserver([this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return IDOK;
    });
    watchdog_ = std::make_unique<QTimer>();
    QObject::connect(watchdog_.get(), &QTimer::timeout, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "unexpected modal dialog " << Describe(*dialog);
            dialog->close();
        }
    });
    watchdog_->start(kWatchdogPeriodMs);
}

void GuiTest::TearDown() {
    steps_.clear();
    watchdog_.reset();
    SetMessageBoxObserver({});
    application_.reset();
}

void GuiTest::UseRealMessageBoxes() { SetMessageBoxObserver({}); }

int GuiTest::ExecuteWithDeadline(const std::function<void()>& startUp) {
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        ADD_FAILURE() << "the message loop did not end";
        QCoreApplication::exit(1);
    });
    deadline.start(kLoopDeadlineMs);
    return Application->Execute(startUp);
}

void GuiTest::OnceTheLoopRuns(std::function<void()> step) {
    QTimer& timer = *steps_.emplace_back(std::make_unique<QTimer>());
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, std::move(step));
    timer.start(0);
}

void PrintTo(const MessageBoxRequest& request, std::ostream* os) {
    *os << "{\"" << request.text << "\", \"" << request.caption << "\", " << request.flags << "}";
}

bool operator==(const MessageBoxRequest& a, const MessageBoxRequest& b) {
    return a.text == b.text && a.caption == b.caption && a.flags == b.flags;
}

MessageBoxRequest ErrorReportBox(const std::string& text) {
    return {text, Application->Title(), MB_OK | MB_ICONERROR};
}
