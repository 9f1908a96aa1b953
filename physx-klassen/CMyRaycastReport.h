// Collects the answer of a line-of-sight ray: whether it hit exactly at the target point, and the normal
// there. The creator sets the target.
#pragma once

#include "platform/physics/NxUserRaycastReport.h"

class CMyRaycastReport : public NxUserRaycastReport {
public:
    CMyRaycastReport();
    ~CMyRaycastReport() override {}

    // False (stop) once the hit point equals the target in all three coordinates.
    bool onHit(const NxRaycastHit& hitData) override;

    float target[3];
    bool hit;
    float normal[3];
};
