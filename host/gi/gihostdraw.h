// How the host draws an entity: its attributes into the traits, the world
// drawing, and when that answers false the viewport drawing once per
// viewport of hostViewports(), each starting from the entity's attributes.
#pragma once
#include "gi/gidrawable.h"
#include "gi/girecorder.h"

// Answers what worldDraw answered. A null drawable draws nothing (false).
ARXHOST_API bool hostDrawEntity(AcGiDrawable* drawable, GiRecorder& recorder);
// The same for one given view instead of the host's viewports.
ARXHOST_API bool hostDrawEntityInView(AcGiDrawable* drawable, GiRecorder& recorder, const HostViewport& view);
