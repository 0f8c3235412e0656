/*
 * Caches the canvas at creation; without one, canvasSize keeps its earlier value.
 */
#include "Demos/Panels/VCanvas.h"

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Canvas.h"

void VCanvas::OnCreate() {
    myCanvas = GetComponent<Engine::Canvas>();
    if (myCanvas) canvasSize = myCanvas->Size();
}
