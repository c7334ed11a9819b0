/*
 * Shows the busy override cursor while a BusyCursor lives, only when made on a GUI application's
 * own thread; shown_ records that, so the destructor restores only what the constructor set.
 */
#include "window/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace quorrin {

namespace {

bool onGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread() &&
         qobject_cast<const QGuiApplication*>(app);
}

}  // namespace

BusyCursor::BusyCursor() : shown_(onGuiThread()) {
  if (shown_) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

BusyCursor::~BusyCursor() {
  if (shown_) QGuiApplication::restoreOverrideCursor();
}

}  // namespace quorrin
