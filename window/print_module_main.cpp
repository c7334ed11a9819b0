// The print module (quorrin-print.so): the print dialog and the printer, through Qt Print Support.
#include <QPrintDialog>
#include <QPrinter>

#include <type_traits>

#include "window/print_module.h"

// Entry point looked up by kPrintFunctionName. It sets up a high-resolution printer with the job's
// name and layout. It prints into pdfPath when one is given, otherwise it asks through a modal
// dialog. Only then does it call the job's paint callback.
extern "C" __attribute__((visibility("default"))) quorrin::PrintOutcome quorrin_print(
    const quorrin::PrintJob* job) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromUtf8(job->documentName));
  printer.setPageLayout(*job->layout);
  if (job->pdfPath != nullptr) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromUtf8(job->pdfPath));
  } else {
    QPrintDialog dialog(&printer, job->dialogParent);
    dialog.setWindowTitle(QString::fromUtf8(job->dialogTitle));
    if (dialog.exec() != QDialog::Accepted) return quorrin::PrintOutcome::cancelled;
  }
  return job->paint(printer, job->context) ? quorrin::PrintOutcome::printed
                                           : quorrin::PrintOutcome::notPainted;
}

// Stops the build if this signature drifts from PrintFunction, the type the loader casts the dlsym
// result to.
static_assert(std::is_same_v<decltype(&quorrin_print), quorrin::PrintFunction>,
              "the module's function is the one the window looks up");
