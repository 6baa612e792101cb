#include "editor/form1.h"

// Placeholder until the controller lands.
TForm1::TForm1()
    : TForm("Plotwick"),
      SpeedButton2("Line", 1, &ToolGroup, "Line"),
      SpeedButton3("Circ", 2, &ToolGroup, "Hollow ellipse"),
      SpeedButton1("<>", 0, &ToolGroup, "Select"),
      SpeedButton4("Dsk", 3, &ToolGroup, "Filled ellipse"),
      SpeedButton5("Rct", 4, &ToolGroup, "Hollow rectangle"),
      SpeedButton6("Blk", 5, &ToolGroup, "Filled rectangle"),
      SpeedButton7("Up", 0, nullptr, "Raise"),
      SpeedButton8("Dn", 0, nullptr, "Lower") {}
TForm1::~TForm1() = default;
void TForm1::FormPaint(TObject*) {}
void TForm1::FormCreate(TObject*) {}
void TForm1::FormDestroy(TObject*) {}
void TForm1::SpeedButton2Click(TObject*) {}
void TForm1::ColorGridChange(TObject*) {}
void TForm1::FormKeyDown(TObject*, std::uint16_t&, TShiftState) {}
void TForm1::SpeedButton7Click(TObject*) {}
void TForm1::SpeedButton8Click(TObject*) {}
void TForm1::Image1MouseUp(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t) {}
void TForm1::Image1MouseMove(TObject*, TShiftState, std::int32_t, std::int32_t) {}
void TForm1::Image1MouseDown(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t) {}
void TForm1::SelectAt(std::int32_t, std::int32_t) {}
