#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QStringList>

#include "platform/qt/speed_button_view.h"

namespace {

class SpeedButtonAccessible final : public QAccessibleWidget {
 public:
  explicit SpeedButtonAccessible(SpeedButtonView* view)
      : QAccessibleWidget(view, QAccessible::Button), fView(*view) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return fView.toolTip();
      case QAccessible::Description:
        return QString::fromStdString(fView.Model().Caption());
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // A button of a group stays down: a toggle that is checked while it is.
    if (fView.Model().Group()) {
      s.checkable = true;
      s.checked = fView.Model().Down();
    }
    s.pressed = fView.ShownDown() && !fView.Model().Down();
    return s;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction()) fView.Press();
  }

 private:
  SpeedButtonView& fView;
};

QAccessibleInterface* ControlFactory(const QString&, QObject* object) {
  if (auto* button = dynamic_cast<SpeedButtonView*>(object))
    return new SpeedButtonAccessible(button);
  return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(ControlFactory);
    return true;
  }();
  (void)installed;
}
