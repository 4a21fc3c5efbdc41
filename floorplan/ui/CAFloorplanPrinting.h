#pragma once
#include <QString>

class CAFloorplanModel;
class QPrinter;

// Gives the printer the plan's page settings: the paper, its orientation
// and the margins.
void SetUpPrinter(QPrinter& printer, const CAFloorplanModel& model);

// Prints the plan at its own scale (see CAFloorplanPrintLayout) on the
// printer's pages, the floor outlined, across as many pages as it needs.
// False when the printer cannot be drawn on.
bool PrintFloorplan(QPrinter& printer, const CAFloorplanModel& model, const QString& title);
