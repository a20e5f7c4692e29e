// What the print preview shows, read from its window whichever way it draws
// its pages.
#pragma once

#include <QDialog>
#include <QPrintPreviewWidget>
#ifdef QUOTARIS_QT_PDF_WIDGETS
#include <QPdfDocument>
#include <QPdfView>
#endif

namespace quotaris::testing {

inline int shownPageCount(QDialog& dlg) {
#ifdef QUOTARIS_QT_PDF_WIDGETS
    if (auto* view = dlg.findChild<QPdfView*>())
        return view->document() && view->document()->status() == QPdfDocument::Status::Ready
                   ? view->document()->pageCount()
                   : 0;
#endif
    if (auto* widget = dlg.findChild<QPrintPreviewWidget*>()) return widget->pageCount();
    return 0;
}

}  // namespace quotaris::testing
