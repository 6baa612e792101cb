#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/qt/color_grid_view.h"
#include "platform/qt/image_view.h"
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

// One item a view shows, kept by its place among the view's items: the view's interface
// answers for it.
struct ItemFacts {
  QString Name;
  QString Description;
  QRect Box;  // in the view's coordinates
  bool Selected = false;
  bool Focused = false;
};

// A view whose children are items it draws itself rather than widgets.
class ItemsAccessible : public QAccessibleWidget {
 public:
  ItemsAccessible(QWidget* view, QAccessible::Role role, QAccessible::Role itemRole)
      : QAccessibleWidget(view, role), fItemRole(itemRole) {}
  ~ItemsAccessible() override {
    for (QAccessible::Id id : fChildren) QAccessible::deleteAccessibleInterface(id);
  }

  virtual int ItemCount() const = 0;
  virtual ItemFacts Item(int index) const = 0;
  QAccessible::Role ItemRole() const { return fItemRole; }
  QWidget* View() const { return widget(); }

  int childCount() const override { return ItemCount(); }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t i = 0; i < fChildren.size(); ++i)
      if (QAccessible::accessibleInterface(fChildren[i]) == child) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < ItemCount(); ++i)
      if (Item(i).Box.contains(at)) return child(i);
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (!widget()->hasFocus()) return nullptr;
    for (int i = 0; i < ItemCount(); ++i)
      if (Item(i).Focused) return child(i);
    return nullptr;
  }

  // Lets go of the children at `count` and beyond.
  void KeepChildren(int count) {
    while (static_cast<int>(fChildren.size()) > count) {
      QAccessible::deleteAccessibleInterface(fChildren.back());
      fChildren.pop_back();
    }
  }

  // What screen readers were last told, for TellItemsChanged.
  struct Told {
    QString Name;
    bool Selected = false;
  };
  std::vector<Told> fTold;
  QString fToldDescription;
  bool fToldOnce = false;

 private:
  QAccessible::Role fItemRole;
  mutable std::vector<QAccessible::Id> fChildren;
};

class ItemAccessible final : public QAccessibleInterface {
 public:
  ItemAccessible(const ItemsAccessible& owner, int index) : fOwner(owner), fIndex(index) {}

  bool isValid() const override { return fOwner.isValid() && fIndex < fOwner.ItemCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return fOwner.window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(fOwner.View());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return fOwner.Item(fIndex).Name;
    if (t == QAccessible::Description) return fOwner.Item(fIndex).Description;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect box = fOwner.Item(fIndex).Box;
    return QRect(fOwner.View()->mapToGlobal(box.topLeft()), box.size());
  }
  QAccessible::Role role() const override { return fOwner.ItemRole(); }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invisible = true;
      return s;
    }
    const ItemFacts item = fOwner.Item(fIndex);
    s.selectable = true;
    s.selected = item.Selected;
    s.focusable = fOwner.View()->focusPolicy() != Qt::NoFocus;
    s.focused = item.Focused && fOwner.View()->hasFocus();
    s.invisible = !fOwner.View()->isVisible();
    return s;
  }

 private:
  const ItemsAccessible& fOwner;
  int fIndex;
};

QAccessibleInterface* ItemsAccessible::child(int index) const {
  if (index < 0) return nullptr;
  const std::size_t place = static_cast<std::size_t>(index);
  if (place >= fChildren.size()) {
    if (index >= ItemCount()) return nullptr;
    while (fChildren.size() <= place)
      fChildren.push_back(QAccessible::registerAccessibleInterface(
          new ItemAccessible(*this, static_cast<int>(fChildren.size()))));
  }
  return QAccessible::accessibleInterface(fChildren[place]);
}

// The grid's colours in cell order; their names are translated in the context "ColourName".
constexpr const char* kColourNames[TColorGrid::kCells] = {
    QT_TRANSLATE_NOOP("ColourName", "Black"), QT_TRANSLATE_NOOP("ColourName", "Maroon"),
    QT_TRANSLATE_NOOP("ColourName", "Green"), QT_TRANSLATE_NOOP("ColourName", "Olive"),
    QT_TRANSLATE_NOOP("ColourName", "Navy"),  QT_TRANSLATE_NOOP("ColourName", "Purple"),
    QT_TRANSLATE_NOOP("ColourName", "Teal"),  QT_TRANSLATE_NOOP("ColourName", "Silver"),
    QT_TRANSLATE_NOOP("ColourName", "Gray"),  QT_TRANSLATE_NOOP("ColourName", "Red"),
    QT_TRANSLATE_NOOP("ColourName", "Lime"),  QT_TRANSLATE_NOOP("ColourName", "Yellow"),
    QT_TRANSLATE_NOOP("ColourName", "Blue"),  QT_TRANSLATE_NOOP("ColourName", "Fuchsia"),
    QT_TRANSLATE_NOOP("ColourName", "Aqua"),  QT_TRANSLATE_NOOP("ColourName", "White"),
};

class ColorGridAccessible final : public ItemsAccessible {
 public:
  explicit ColorGridAccessible(ColorGridView* view)
      : ItemsAccessible(view, QAccessible::List, QAccessible::ListItem), fView(*view) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QCoreApplication::translate("ColorGrid", "Colours");
    return QAccessibleWidget::text(t);
  }

  int ItemCount() const override { return TColorGrid::kCells; }
  ItemFacts Item(int cell) const override {
    const TColorGrid& grid = fView.Model();
    const bool outline = grid.ForegroundIndex() == cell;
    const bool fill = grid.BackgroundIndex() == cell;
    ItemFacts facts;
    facts.Name = QCoreApplication::translate("ColourName", kColourNames[cell]);
    facts.Description = outline && fill
                            ? QCoreApplication::translate("ColorGrid", "outline and fill colour")
                        : outline ? QCoreApplication::translate("ColorGrid", "outline colour")
                        : fill    ? QCoreApplication::translate("ColorGrid", "fill colour")
                                  : QString();
    facts.Box = ColorGridView::CellRect(cell);
    facts.Selected = outline || fill;
    facts.Focused = grid.CursorCell() == cell;
    return facts;
  }

 private:
  ColorGridView& fView;
};

class ImageAccessible final : public ItemsAccessible {
 public:
  explicit ImageAccessible(ImageView* view)
      : ItemsAccessible(view, QAccessible::Canvas, QAccessible::Graphic), fView(*view) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && fView.AccessibleName) return fView.AccessibleName();
    if (t == QAccessible::Description && fView.AccessibleDescription)
      return fView.AccessibleDescription();
    return QAccessibleWidget::text(t);
  }

  int ItemCount() const override {
    return fView.AccessibleItemCount ? fView.AccessibleItemCount() : 0;
  }
  ItemFacts Item(int index) const override {
    const AccessibleItem item = fView.AccessibleItemAt(index);
    ItemFacts facts;
    facts.Name = item.Name;
    facts.Box = item.Box;
    facts.Selected = item.Selected;
    return facts;
  }

 private:
  ImageView& fView;
};

QAccessibleInterface* ControlFactory(const QString&, QObject* object) {
  if (auto* button = dynamic_cast<SpeedButtonView*>(object))
    return new SpeedButtonAccessible(button);
  if (auto* grid = dynamic_cast<ColorGridView*>(object)) return new ColorGridAccessible(grid);
  if (auto* image = dynamic_cast<ImageView*>(object)) return new ImageAccessible(image);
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

QString ColourName(TColor color) {
  for (int cell = 0; cell < TColorGrid::kCells; ++cell)
    if (kGridColors[cell] == color)
      return QCoreApplication::translate("ColourName", kColourNames[cell]);
  return QStringLiteral("#%1%2%3")
      .arg(RedOf(color), 2, 16, QLatin1Char('0'))
      .arg(GreenOf(color), 2, 16, QLatin1Char('0'))
      .arg(BlueOf(color), 2, 16, QLatin1Char('0'));
}

namespace {
std::function<void(QAccessibleEvent&)>& Listener() {
  static std::function<void(QAccessibleEvent&)> listener;
  return listener;
}
}  // namespace

void TellScreenReaders(QAccessibleEvent& event) {
  if (Listener())
    Listener()(event);
  else
    QAccessible::updateAccessibility(&event);
}

bool ScreenReadersListen() { return Listener() || QAccessible::isActive(); }

void SetAccessibilityListenerForChecks(std::function<void(QAccessibleEvent&)> listener) {
  Listener() = std::move(listener);
}

void TellItemsChanged(QWidget* view) {
  if (!ScreenReadersListen()) return;
  auto* items = dynamic_cast<ItemsAccessible*>(QAccessible::queryAccessibleInterface(view));
  if (!items) return;
  const QString description = items->text(QAccessible::Description);
  if (items->fToldOnce && description != items->fToldDescription) {
    QAccessibleEvent changed(view, QAccessible::DescriptionChanged);
    TellScreenReaders(changed);
  }
  items->fToldDescription = description;
  const int count = items->ItemCount();
  const int told = static_cast<int>(items->fTold.size());
  for (int i = 0; i < std::min(count, told); ++i) {
    const ItemFacts item = items->Item(i);
    ItemsAccessible::Told& was = items->fTold[static_cast<std::size_t>(i)];
    if (item.Name != was.Name) {
      QAccessibleEvent renamed(view, QAccessible::NameChanged);
      renamed.setChild(i);
      TellScreenReaders(renamed);
    }
    if (item.Selected != was.Selected) {
      QAccessible::State selected;
      selected.selected = true;
      QAccessibleStateChangeEvent changed(view, selected);
      changed.setChild(i);
      TellScreenReaders(changed);
    }
    was = {item.Name, item.Selected};
  }
  // Items gone from the end are told while their interfaces still stand.
  for (int i = told - 1; i >= count; --i) {
    QAccessibleEvent gone(view, QAccessible::ObjectDestroyed);
    gone.setChild(i);
    TellScreenReaders(gone);
  }
  items->KeepChildren(count);
  items->fTold.resize(static_cast<std::size_t>(count));
  for (int i = told; i < count; ++i) {
    const ItemFacts item = items->Item(i);
    items->fTold[static_cast<std::size_t>(i)] = {item.Name, item.Selected};
    QAccessibleEvent added(view, QAccessible::ObjectCreated);
    added.setChild(i);
    TellScreenReaders(added);
  }
  items->fToldOnce = true;
}
