/*
 * Opens ListboxClass's protected state and helpers to tests through using-declarations. It also
 * exposes the platform hooks as plain calls, so a test can run a paint, click or key hook with
 * chosen coordinates instead of sending real events. Each forwarder returns the hook's answer
 * unchanged.
 */
#pragma once

#include "listcontrol/ListboxClass.h"

// A ListboxClass that opens its protected members to the tests and counts the
// events it raises.
class TestList : public ListboxModule::ListboxClass {
public:
    using ListboxClass::ListboxClass;

    using ListboxClass::BackgroundColor;
    using ListboxClass::CellFullDefinition;
    using ListboxClass::CustomEdit;
    using ListboxClass::DrawHierLines;
    using ListboxClass::GetAssignCellTagSubclass;
    using ListboxClass::GetAssignRowTagSubclass;
    using ListboxClass::HierarchicalKeyDownHandler;
    using ListboxClass::HierDisclosureMidX;
    using ListboxClass::NewCellTagSubclass;
    using ListboxClass::NewRowTagSubclass;
    using ListboxClass::PaintText;
    using ListboxClass::RealAddRow;
    using ListboxClass::RealInsertFolder;
    using ListboxClass::RealInsertRow;
    using ListboxClass::ParentStack;
    using ListboxClass::RealCellTag;
    using ListboxClass::RealRowTag;
    using ListboxClass::rowInfo;
    using ListboxClass::setCellFullDefinition;
    using ListboxClass::setRealCellTag;
    using ListboxClass::setRealRowTag;
    using ListboxClass::SupressTextPaint;
    using ListboxClass::TextXOffset;
    using ListboxClass::TmpBkgColor;

    // The Listbox hooks, as the platform list raises them.
    bool paintBackground(Graphics &g, int row, int column) { return onCellBackgroundPaint(g, row, column); }
    // x and y are the text origin the platform would pass. The tests read false as "left for the
    // platform list to draw".
    bool paintText(Graphics &g, int row, int column, int x, int y) { return onCellTextPaint(g, row, column, x, y); }
    // Returns whatever onCellClick decides for that cell and point.
    bool click(int row, int column, int x, int y) { return onCellClick(row, column, x, y); }
    bool keyDown(const QString &key) { return onKeyDown(key); }
    bool cellKeyDown(int row, int column, const QString &key) { return onCellKeyDown(row, column, key); }
    // Lets a test end a cell edit without moving the real focus.
    void cellLostFocus(int row, int column) { onCellLostFocus(row, column); }
};
