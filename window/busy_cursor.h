#pragma once
// The busy cursor over the whole application while the window thread waits for something that
// keeps the window responsive (a catalogue request). Window thread only; nests.

namespace quorrin {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool shown_;
};

}  // namespace quorrin
