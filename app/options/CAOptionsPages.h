#pragma once

// What the two pages of the Options sheet hold and do, apart from their
// widgets. A page reads the stored options when it is first shown and
// writes them when the sheet is closed with Close (or its close box);
// a page that was never shown writes nothing.

// The index of the page the sheet showed last; the next sheet of the same
// run opens on it. 0 at program start.
int& CAOptionsLastPage();

// "Workspace": the start-up options, as check boxes (0 or 1).
struct CAOptionsWorkspaceValues {
    int showFileNewDlg = 1;
    int reloadLastEvent = 1;
    int showTipOfDay = 1;

    void Load();
    // Writes the File New and reload options always; the tip option only
    // when it differs from the stored one, and then with the current tip
    // -1, so that the tips start over from the first. False when the
    // settings file could not be written.
    bool Save() const;
};

// "Floor Plan": the seater labels (CAOptions::SeaterLabel) of the palette
// and of the symbols on the plan.
struct CAOptionsFloorplanValues {
    int barLabel = 3;
    int symbolLabel = 1;

    void Load();
    // Writes each label that differs from the stored one (a new palette
    // label repaints the open floor plan's palettes).
    bool Save() const;
    // "Change Current Document": writes the symbol label when it differs,
    // then rewrites the labels of every seater symbol of the open event's
    // floor plan.
    bool ApplyToCurrentDocument() const;
};
