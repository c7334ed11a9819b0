#pragma once
// Reports every change of what the window shows in its edit boxes, hint box and list view, as
// it happens on the window thread: the control's name and the text it now shows.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>

#include <functional>
#include <vector>

namespace quorrin::hardening {

class WindowChanges {
 public:
  using Listener = std::function<void(const QString& control, const QString& text)>;

  explicit WindowChanges(Listener listener) : listener_(std::move(listener)) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (QLineEdit* edit : top->findChildren<QLineEdit*>()) {
        watch(edit, &QLineEdit::textChanged,
              [this, edit](const QString& text) { listener_(edit->objectName(), text); });
      }
      for (QPlainTextEdit* edit : top->findChildren<QPlainTextEdit*>()) {
        watch(edit, &QPlainTextEdit::textChanged,
              [this, edit] { listener_(edit->objectName(), edit->toPlainText()); });
      }
      for (QTableWidget* table : top->findChildren<QTableWidget*>()) {
        watch(table, &QTableWidget::itemChanged,
              [this, table](QTableWidgetItem* cell) { listener_(table->objectName(), cell->text()); });
      }
    }
  }
  ~WindowChanges() {
    for (const QMetaObject::Connection& connection : connections_) QObject::disconnect(connection);
  }
  WindowChanges(const WindowChanges&) = delete;
  WindowChanges& operator=(const WindowChanges&) = delete;

 private:
  template <typename Widget, typename Signal, typename Slot>
  void watch(Widget* widget, Signal signal, Slot slot) {
    connections_.push_back(QObject::connect(widget, signal, slot));
  }

  Listener listener_;
  std::vector<QMetaObject::Connection> connections_;
};

}  // namespace quorrin::hardening
