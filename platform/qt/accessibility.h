#pragma once

// Tells Qt's accessibility how to present the controls' views to screen readers: a tool
// button as a toggle button (checked while down), "Up" and "Dn" as push buttons, each named as
// its tooltip with its caption as the description and a press action. Safe to call more
// than once.
void InstallControlAccessibility();
