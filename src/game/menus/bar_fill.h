#pragma once

// BarFill: the filled part of a progress bar, stretched every frame from its own left
// edge to the bar's moving head, a sibling object. The engine draws no clipping masks,
// so the fill grows instead of sliding under one.

#include "platform/component.h"
#include "platform/object_ref.h"

namespace sip {

class BarFill : public ComponentOf<BarFill> {
public:
    static const ComponentType& Type();

    ObjectRef head;  // the moving part; same parent as the fill

    void update() override;
};

}  // namespace sip
