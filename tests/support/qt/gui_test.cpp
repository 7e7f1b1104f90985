// The Qt side of tests/support/gui_test.h: the offscreen platform, the loop's deadline and the
// steps as timers, and a watchdog that fails the test when any other modal dialog comes up.
#include "tests/support/gui_test.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "widgets/application.h"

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

class GuiTest::Loop {
public:
    Loop() : application(argc, argv) {
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unexpected modal dialog " << Describe(*dialog);
                dialog->close();
            }
        });
        watchdog.start(kWatchdogPeriodMs);
    }

    TApplication application;
    QTimer watchdog;
    std::vector<std::unique_ptr<QTimer>> steps;
};

GuiTest::GuiTest() = default;
GuiTest::~GuiTest() = default;

void GuiTest::SetUp() {
    ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen") << "GUI tests run on the offscreen platform";
    loop_ = std::make_unique<Loop>();
    RecordMessageBoxes();
}

void GuiTest::TearDown() {
    SetMessageBoxObserver({});
    loop_.reset();
}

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
    QTimer& timer = *loop_->steps.emplace_back(std::make_unique<QTimer>());
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, std::move(step));
    timer.start(0);
}
