/*
 * Gives screen readers access to three custom widgets through Qt's accessibility interfaces: a
 * speed button, and two views whose items are painted rather than being widgets. A factory picks
 * the interface for a widget; an item's own interface is made on demand, filed by the item's key,
 * and reads its facts afresh at each query. TellItemsChanged compares a view's items with those
 * last told and sends events for items that came, went, moved, or changed name or selection. It
 * has to run after the model has changed, since it reads the current items. The factory has to be
 * installed before Qt first makes an interface for such a widget, because Qt caches what it makes.
 */
#include "platform/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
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
    // Pressed covers only the passing state, a button drawn down that has not latched. A latched
    // group button reports checked and not pressed; one merely held reports pressed.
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

// One item a view shows. Its key names the item for as long as it lives, wherever it moves
// among the view's items, so that a screen reader keeps one object per item.
struct ItemFacts {
  std::uintptr_t Key = 0;
  QString Name;
  QString Description;
  QRect Box;  // in the view's coordinates
  bool Selected = false;
  // Marks the view's current item whether or not the view has the keyboard focus; focusChild and
  // the item's state add that test.
  bool Focused = false;
};

// Declared ahead because ItemsAccessible hands out pointers to it, while its own inline methods
// need ItemsAccessible complete. The methods that use both are therefore defined after the two
// classes.
class ItemAccessible;

// A view whose children are items it draws itself rather than widgets. Each item's interface
// follows the item by its key, so a shape drawn on top or raised keeps its own interface.
class ItemsAccessible : public QAccessibleWidget {
 public:
  ItemsAccessible(QWidget* view, QAccessible::Role role, QAccessible::Role itemRole)
      : QAccessibleWidget(view, role), fItemRole(itemRole) {}
  // Each item interface holds a reference to this object, so none may outlive it. The subclass is
  // already destroyed here, so the destructor of an item must not call back into ItemCount,
  // ItemKey or Item.
  ~ItemsAccessible() override {
    for (const auto& [key, id] : fChildren) QAccessible::deleteAccessibleInterface(id);
  }

  // These three take their answers from the view as it is now, for indexes 0 .. ItemCount() - 1.
  // The Key that Item returns has to equal ItemKey of the same index: child files interfaces under
  // the one and TellItemsChanged looks them up by the other.
  virtual int ItemCount() const = 0;
  virtual std::uintptr_t ItemKey(int index) const = 0;
  virtual ItemFacts Item(int index) const = 0;
  QAccessible::Role ItemRole() const { return fItemRole; }
  QWidget* View() const { return widget(); }

  int childCount() const override { return ItemCount(); }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override {
    // Qt asks in screen coordinates and the boxes are in the view's. Where boxes overlap, the
    // lowest index wins.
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

  // The interface of the item with `key`, if one was made.
  ItemAccessible* Made(std::uintptr_t key) const;
  // Tells screen readers that the item with `key`, last told as `told` at `index`, is gone,
  // and lets go of its interface.
  void TellGone(std::uintptr_t key, const ItemFacts& told, int index);
  // Lets go, untold, of the interfaces of items that are not among `keys`.
  void KeepOnly(const std::unordered_map<std::uintptr_t, int>& keys);

  // What screen readers were last told, for TellItemsChanged, in the items' order.
  std::vector<ItemFacts> fTold;
  QString fToldDescription;
  // False until the first telling, when there is no earlier description to compare with and so no
  // change to report. The items have no such guard: fTold starts empty, so the first call
  // announces each of them as created.
  bool fToldOnce = false;

 private:
  QAccessible::Role fItemRole;
  // Holds ids and not pointers, as the interfaces belong to Qt's accessibility cache and are
  // deleted through it. Mutable because child, which is const, makes them on demand.
  mutable std::unordered_map<std::uintptr_t, QAccessible::Id> fChildren;
};

// Stands for one painted item, known by its key; the index is only a remembered place. It stores
// no facts about a living item, so it cannot answer with outdated ones.
class ItemAccessible final : public QAccessibleInterface {
 public:
  ItemAccessible(const ItemsAccessible& owner, std::uintptr_t key, int index)
      : fOwner(owner), fKey(key), fIndex(index) {}

  const ItemsAccessible& Owner() const { return fOwner; }
  // Where the item is now, -1 once it is gone; `index` is where it was last seen.
  int Index() const {
    // The view no longer has the item at this point, so a search would fail; a handler of the
    // destruction event gets the place where the item was last told.
    if (fGone) return fIndex;
    const int count = fOwner.ItemCount();
    // The remembered place is tried first and believed only if the key there still matches. If an
    // item moves from 2 to 5, the key at 2 differs, the loop finds it at 5 and remembers that. A
    // stale hint therefore costs a search, not a wrong answer.
    if (fIndex >= 0 && fIndex < count && fOwner.ItemKey(fIndex) == fKey) return fIndex;
    for (int i = 0; i < count; ++i)
      if (fOwner.ItemKey(i) == fKey) return fIndex = i;
    return -1;
  }
  void SeenAt(int index) const { fIndex = index; }
  // While its going is told, the item answers as it was last told.
  void Leave(const ItemFacts& told, int index) {
    // From here on Facts returns this copy and Index the given place, without asking the view, so
    // name and box can still be read while the event is handled.
    fGone = told;
    fIndex = index;
  }

  // The owner is tested first: once its widget is destroyed, the item count and keys can no longer
  // be asked for.
  bool isValid() const override { return fOwner.isValid() && (fGone || Index() >= 0); }
  // An item has no QObject of its own, so events about it name either this interface or the view
  // together with a child index.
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
    const std::optional<ItemFacts> item = Facts();
    if (!item) return {};
    if (t == QAccessible::Name) return item->Name;
    if (t == QAccessible::Description) return item->Description;
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const std::optional<ItemFacts> item = Facts();
    if (!item) return {};
    return QRect(fOwner.View()->mapToGlobal(item->Box.topLeft()), item->Box.size());
  }
  QAccessible::Role role() const override { return fOwner.ItemRole(); }
  QAccessible::State state() const override {
    QAccessible::State s;
    const std::optional<ItemFacts> item = Facts();
    // An item that is going still has its facts, but is reported as invisible and neither
    // selectable nor focusable.
    if (!item || fGone) {
      s.invisible = true;
      return s;
    }
    s.selectable = true;
    s.selected = item->Selected;
    s.focusable = fOwner.View()->focusPolicy() != Qt::NoFocus;
    s.focused = item->Focused && fOwner.View()->hasFocus();
    s.invisible = !fOwner.View()->isVisible();
    return s;
  }

 private:
  std::optional<ItemFacts> Facts() const {
    // Tested before the owner and the index, since the view has already dropped an item whose
    // going is being told.
    if (fGone) return fGone;
    if (!fOwner.isValid()) return std::nullopt;
    const int index = Index();
    if (index < 0) return std::nullopt;
    return fOwner.Item(index);
  }

  const ItemsAccessible& fOwner;
  std::uintptr_t fKey;
  mutable int fIndex;
  std::optional<ItemFacts> fGone;
};

// Returns the same object for an item wherever it has moved, since the lookup is by key.
// Registering hands the new interface to Qt's cache, which owns it from then on; only the id is
// kept here.
QAccessibleInterface* ItemsAccessible::child(int index) const {
  if (index < 0 || index >= ItemCount()) return nullptr;
  const std::uintptr_t key = ItemKey(index);
  if (ItemAccessible* made = Made(key)) {
    made->SeenAt(index);
    return made;
  }
  const QAccessible::Id id =
      QAccessible::registerAccessibleInterface(new ItemAccessible(*this, key, index));
  fChildren.emplace(key, id);
  return QAccessible::accessibleInterface(id);
}

int ItemsAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* item = dynamic_cast<const ItemAccessible*>(child);
  // A null pointer or an interface of another kind fails the cast, and the owner test turns away
  // items of another view; each gives -1.
  return item && &item->Owner() == this ? item->Index() : -1;
}

ItemAccessible* ItemsAccessible::Made(std::uintptr_t key) const {
  const auto it = fChildren.find(key);
  if (it == fChildren.end()) return nullptr;
  // The cast holds because child is the only place that adds ids to fChildren, and it registers
  // nothing but ItemAccessible objects.
  return static_cast<ItemAccessible*>(QAccessible::accessibleInterface(it->second));
}

void ItemsAccessible::TellGone(std::uintptr_t key, const ItemFacts& told, int index) {
  ItemAccessible* item = Made(key);
  // No reader ever had an object for it.
  if (!item) return;
  // The order matters: first the item is frozen with its last told facts, then the event goes out,
  // and only then is the interface deleted, so that handlers can still query it. The event carries
  // the interface itself, as the view has no child index for it any more.
  item->Leave(told, index);
  QAccessibleEvent gone(item, QAccessible::ObjectDestroyed);
  QAccessible::updateAccessibility(&gone);
  // Looked up only after the event: a handler may call child, which can add to the map and
  // invalidate an earlier iterator.
  const auto it = fChildren.find(key);
  QAccessible::deleteAccessibleInterface(it->second);
  fChildren.erase(it);
}

// Catches items that came and went between two tellings. A reader may have asked for such an item,
// so it has an interface, yet it was never in fTold and TellGone is not called for it.
void ItemsAccessible::KeepOnly(const std::unordered_map<std::uintptr_t, int>& keys) {
  for (auto it = fChildren.begin(); it != fChildren.end();) {
    if (keys.count(it->first)) {
      ++it;
    } else {
      QAccessible::deleteAccessibleInterface(it->second);
      it = fChildren.erase(it);
    }
  }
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

// The cell number serves as the key, so cells never come, go or change order.
class ColorGridAccessible final : public ItemsAccessible {
 public:
  explicit ColorGridAccessible(ColorGridView* view)
      : ItemsAccessible(view, QAccessible::List, QAccessible::ListItem), fView(*view) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QCoreApplication::translate("ColorGrid", "Colours");
    return QAccessibleWidget::text(t);
  }

  int ItemCount() const override { return TColorGrid::kCells; }
  std::uintptr_t ItemKey(int cell) const override { return static_cast<std::uintptr_t>(cell); }
  ItemFacts Item(int cell) const override {
    const TColorGrid& grid = fView.Model();
    const bool outline = grid.ForegroundIndex() == cell;
    const bool fill = grid.BackgroundIndex() == cell;
    ItemFacts facts;
    facts.Key = ItemKey(cell);
    // Translated at each call, so after a change of language the next telling finds a different
    // name and reports it.
    facts.Name = QCoreApplication::translate("ColourName", kColourNames[cell]);
    facts.Description = outline && fill
                            ? QCoreApplication::translate("ColorGrid", "outline and fill colour")
                        : outline ? QCoreApplication::translate("ColorGrid", "outline colour")
                        : fill    ? QCoreApplication::translate("ColorGrid", "fill colour")
                                  : QString();
    facts.Box = ColorGridView::CellRect(cell);
    // Either role selects a cell, so two cells can be selected at once. With the outline colour at
    // cell 0 and the fill at 15, moving the outline to 9 reports 0 as deselected and 9 as
    // selected.
    facts.Selected = outline || fill;
    facts.Focused = grid.CursorCell() == cell;
    return facts;
  }

 private:
  ColorGridView& fView;
};

// Draws its answers from callbacks set on the view. Name, description, count and key each have a
// fallback for when their callback is not set.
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
  std::uintptr_t ItemKey(int index) const override {
    // Without a key callback the index is the key, and an interface then follows a place in the
    // list rather than an item.
    return fView.AccessibleItemKey ? fView.AccessibleItemKey(index)
                                   : static_cast<std::uintptr_t>(index);
  }
  ItemFacts Item(int index) const override {
    // Called without a test, so whoever sets AccessibleItemCount must set this callback too. With
    // no count callback there are no items, and no valid index leads here.
    const AccessibleItem item = fView.AccessibleItemAt(index);
    ItemFacts facts;
    facts.Key = item.Key;
    facts.Name = item.Name;
    facts.Box = item.Box;
    facts.Selected = item.Selected;
    return facts;
  }

 private:
  ImageView& fView;
};

// The class name Qt passes is ignored and the object's dynamic type decides. Null means the object
// is not one of ours, and Qt goes on to its other factories. Qt takes ownership of a returned
// interface.
QAccessibleInterface* ControlFactory(const QString&, QObject* object) {
  if (auto* button = dynamic_cast<SpeedButtonView*>(object))
    return new SpeedButtonAccessible(button);
  if (auto* grid = dynamic_cast<ColorGridView*>(object)) return new ColorGridAccessible(grid);
  if (auto* image = dynamic_cast<ImageView*>(object)) return new ImageAccessible(image);
  return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
  // The initialiser of a static runs once, so repeated calls install nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(ControlFactory);
    return true;
  }();
  (void)installed;
}

QString ColourName(TColor color) {
  // Relies on kGridColors and kColourNames listing the cells in the same order.
  for (int cell = 0; cell < TColorGrid::kCells; ++cell)
    if (kGridColors[cell] == color)
      return QCoreApplication::translate("ColourName", kColourNames[cell]);
  // Other colours are spelled as two lower-case hex digits per channel, padded with zero: red 255,
  // green 128, blue 5 gives "#ff8005".
  return QStringLiteral("#%1%2%3")
      .arg(RedOf(color), 2, 16, QLatin1Char('0'))
      .arg(GreenOf(color), 2, 16, QLatin1Char('0'))
      .arg(BlueOf(color), 2, 16, QLatin1Char('0'));
}

void TellItemsChanged(QWidget* view) {
  // With no reader active nothing is sent or recorded, so fTold keeps its old contents and the
  // next call with a reader active reports the whole difference at once.
  if (!QAccessible::isActive()) return;
  auto* items = dynamic_cast<ItemsAccessible*>(QAccessible::queryAccessibleInterface(view));
  if (!items) return;
  const QString description = items->text(QAccessible::Description);
  if (items->fToldOnce && description != items->fToldDescription) {
    QAccessibleEvent changed(view, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
  items->fToldDescription = description;

  const int count = items->ItemCount();
  std::vector<ItemFacts> now;
  now.reserve(static_cast<std::size_t>(count));
  std::unordered_map<std::uintptr_t, int> places;
  for (int i = 0; i < count; ++i) {
    now.push_back(items->Item(i));
    places.emplace(now.back().Key, i);
    // Refreshes the remembered places up front, so that queries made by event handlers find their
    // item without a search.
    if (ItemAccessible* made = items->Made(now.back().Key)) made->SeenAt(i);
  }
  const std::vector<ItemFacts> told = std::move(items->fTold);
  // Items gone are told while their interfaces still stand, as they were last told.
  std::unordered_map<std::uintptr_t, int> toldPlaces;
  // Runs from the last place to the first, so that each index is still right for a reader that
  // removes items one by one. If B and D go from A B C D, D is told at 3 and then B at 1; the
  // other way round, D would already have slid to 2.
  for (int t = static_cast<int>(told.size()) - 1; t >= 0; --t) {
    const ItemFacts& was = told[static_cast<std::size_t>(t)];
    toldPlaces.emplace(was.Key, t);
    if (!places.count(was.Key)) items->TellGone(was.Key, was, t);
  }
  // Has to follow the loop above, since it deletes without an event and would leave TellGone no
  // interface to report.
  items->KeepOnly(places);

  // Items that stayed: renamed, selected, or in another order among themselves.
  int lastToldPlace = -1;
  bool reordered = false;
  for (int i = 0; i < count; ++i) {
    const ItemFacts& item = now[static_cast<std::size_t>(i)];
    const auto it = toldPlaces.find(item.Key);
    if (it == toldPlaces.end()) continue;
    // Only items that stayed are compared, so arrivals and departures alone do not count as a new
    // order. From A B C to C A B the old places read 2, 0, 1, and the drop from 2 to 0 shows a
    // move; from A B C to A X C they read 0, 2, with no drop.
    reordered = reordered || it->second < lastToldPlace;
    lastToldPlace = it->second;
    const ItemFacts& was = told[static_cast<std::size_t>(it->second)];
    if (item.Name != was.Name) {
      QAccessibleEvent renamed(view, QAccessible::NameChanged);
      // The index is the item's present one, as Qt finds the item by asking the view's interface
      // for that child.
      renamed.setChild(i);
      QAccessible::updateAccessibility(&renamed);
    }
    // Qt's AT-SPI bridge turns a selection event, not a state event, into the item's
    // "selected" state change.
    if (item.Selected != was.Selected) {
      QAccessibleEvent selected(
          view, item.Selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
      selected.setChild(i);
      QAccessible::updateAccessibility(&selected);
    }
  }
  if (reordered) {
    QAccessibleEvent order(view, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&order);
  }
  // New items come last and in ascending order, so each index already counts the arrivals before
  // it: from A B to X A Y B, X is told at 0 and then Y at 2.
  for (int i = 0; i < count; ++i) {
    if (toldPlaces.count(now[static_cast<std::size_t>(i)].Key)) continue;
    QAccessibleEvent added(view, QAccessible::ObjectCreated);
    added.setChild(i);
    QAccessible::updateAccessibility(&added);
  }
  // Recorded only after the last event, because the loops above read from now until then.
  items->fTold = std::move(now);
  items->fToldOnce = true;
}
