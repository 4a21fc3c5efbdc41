/*
 * Hands the class descriptor of each component, transform and property type listed here to
 * ClassRegistry, in one call that may be repeated.
 */
#include "platform/core/diagram/DgComponent.h"
#include "platform/core/diagram/DgSymbol.h"

namespace dg {

void RegisterDiagramClasses() {
    // A function-local static is initialised once, even when several threads arrive together, so
    // the lambda's loop runs on the first call and later calls register nothing twice. A class
    // left out of the list is not registered here.
    static const bool done = [] {
        for (const ClassInfo* info :
             {&CODComponent::kClass, &CODSymbolComponent::kClass, &CODPointComponent::kClass,
              &CODRectComponent::kClass, &CODPolygonComponent::kClass, &CODEllipseComponent::kClass,
              &CODCurveComponent::kClass, &CODClosedCurveComponent::kClass, &CODLineComponent::kClass,
              &CODTextComponent::kClass, &CODLabelComponent::kClass, &CODPortComponent::kClass,
              &CODCirclePort::kClass, &CODImageComponent::kClass, &CODMetafileComponent::kClass,
              &CODTransform::kClass, &CODIntProperty::kClass, &CODBoolProperty::kClass,
              &CODDWordProperty::kClass, &CODStringProperty::kClass, &CODFillProperties::kClass,
              &CODLineProperties::kClass, &CODFontProperties::kClass, &CODEditProperties::kClass,
              &CODOrientationProperties::kClass, &CODLineOrientation::kClass})
            ClassRegistry::Register(*info);
        return true;
    }();
    (void)done;
}

}  // namespace dg
