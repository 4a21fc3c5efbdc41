#pragma once

// Message boxes: the core hands each box to a hook that the user interface
// installs (see platform/core/MessageBox.h, where the hook lives so that
// every layer can show one). Tests record the boxes with
// ScopedMessageBoxRecorder from tests/support/MessageBoxRecorder.h.

#include "platform/core/MessageBox.h"

using bq::MB_ABORTRETRYIGNORE;
using bq::MB_DEFBUTTON1;
using bq::MB_DEFBUTTON2;
using bq::MB_DEFBUTTON3;
using bq::MB_DEFMASK;
using bq::MB_ICONERROR;
using bq::MB_ICONINFORMATION;
using bq::MB_ICONMASK;
using bq::MB_ICONQUESTION;
using bq::MB_ICONWARNING;
using bq::MB_OK;
using bq::MB_OKCANCEL;
using bq::MB_RETRYCANCEL;
using bq::MB_TYPEMASK;
using bq::MB_YESNO;
using bq::MB_YESNOCANCEL;

using bq::IDABORT;
using bq::IDCANCEL;
using bq::IDIGNORE;
using bq::IDNO;
using bq::IDOK;
using bq::IDRETRY;
using bq::IDYES;

using bq::DefaultMessageBoxAnswer;
using bq::MessageBoxHook;
using bq::SetMessageBoxHook;
using bq::ShowMessageBox;
