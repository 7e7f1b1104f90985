#include "widgets/application.h"

#include <QFileInfo>
#include <memory>
#include <utility>

#include "platform/handler_errors.h"
#include "widgets/application_title.h"
#include "widgets/design_font.h"
#include "widgets/message_box.h"
#include "widgets/qt_arguments.h"

TApplication* Application = nullptr;

// QtArguments sets argc before Qt's constructor reads it.
TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, QtArguments(argc, argv)),
      ApplicationCore(ApplicationTitle(QFileInfo(applicationFilePath()).fileName().toStdString())) {
    Application = this;
    // Only Terminate ends the loop, not a window that happens to be the last one closed.
    setQuitOnLastWindowClosed(false);
    // Message boxes and the error report in the window's face, not whatever "sans-serif" is.
    QFont font = QApplication::font();
    font.setFamily(DesignFamily());
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    // The application takes ownership of its style.
    setStyle(std::make_unique<HintTimingStyle>().release());
    installEventFilter(&hints_);
    SetErrorReport([this](const std::exception_ptr& error) { ShowException(error); });
}

TApplication::~TApplication() {
    Forms().Clear();
    SetErrorReport({});
    Application = nullptr;
}

void TApplication::Run() {
    if (TForm* main = MainForm()) {
        main->show();
        main->activateWindow();
    }
    if (!terminated_) exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    exit(0);
}

void TApplication::MainFormCreated(TForm& form) {
    form.closeEndsApplication_ = [this] { Terminate(); };
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, unsigned flags) {
    ModalMessageBox box;
    return box.Run({std::string(text), std::string(caption), flags});
}

void TApplication::SetIconAfterFirstPaint(std::function<QIcon()> makeIcon) {
    makeIcon_ = std::move(makeIcon);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    const bool painting = event->type() == QEvent::Paint;
    const bool handled =
        DispatchReportingAfterEvent([&] { return QApplication::notify(receiver, event); });
    // Queued, so that the icon comes after the whole window has painted and gone to the screen.
    if (painting && makeIcon_) {
        QMetaObject::invokeMethod(
            this, [this, makeIcon = std::exchange(makeIcon_, {})] { setWindowIcon(makeIcon()); },
            Qt::QueuedConnection);
    }
    return handled;
}

bool TApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange && OnLocaleChange) ReportAfterEvent(OnLocaleChange);
    return QApplication::event(event);
}
