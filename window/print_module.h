#pragma once
// Printing on paper lives in a module of its own (quorrin-print.so), loaded at the first print:
// Qt Print Support and the printing system's libraries it brings cost some 2,300 relocations
// before the window's first paint. The module knows nothing of what it prints: it asks for a
// printer (or prints into a PDF file without asking) and calls back to paint.
#include <string>

class QPageLayout;
class QPagedPaintDevice;
class QWidget;

namespace quorrin {

enum class PrintOutcome { printed, cancelled, notPainted };

struct PrintJob {
  const char* documentName;  // UTF-8, as the printing system lists the job
  const char* dialogTitle;   // UTF-8
  const char* pdfPath;       // not null: prints into this PDF file without showing the dialog
  QWidget* dialogParent;
  const QPageLayout* layout;
  // Paints the document on the printer; false when painting could not begin.
  bool (*paint)(QPagedPaintDevice& printer, void* context);
  void* context;
};

// The module's one function, looked up by this name.
using PrintFunction = PrintOutcome (*)(const PrintJob* job);
inline constexpr char kPrintFunctionName[] = "quorrin_print";

// The module's file name, as installed beside the program's other private files.
inline constexpr char kPrintModuleFileName[] = "quorrin-print.so";
// Names the module file to load instead of looking for it.
inline constexpr char kPrintModuleVariable[] = "QUORRIN_PRINT_MODULE";

struct LoadedPrintModule {
  PrintFunction print = nullptr;
  std::string problem;  // when print is null: what was not found and why, for the user
};

// The module, loaded on the first call that finds it; a call that does not find it looks again
// the next time. Looks where QUORRIN_PRINT_MODULE names, else in the program's private library
// folder beside its bin folder (the installed layout, and the build tree's for app/quorrin), else
// by the library search path (the build tree's tests and benchmarks carry the module's folder in it).
LoadedPrintModule printModule();

}  // namespace quorrin
