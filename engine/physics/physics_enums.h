/*
 * Ties the values of three physics enums to the text names used for them in content. Two
 * constraint combinations have no enumerator of their own and are built from their bits: 5 is
 * FreezePositionX (1) with FreezeRotation (4), and 6 is FreezePositionY (2) with FreezeRotation
 * (4).
 */
#pragma once
// Content names of the physics enums (for the content registry; engine code needs none of this).

#include "engine/content/enum_table.h"
#include "engine/physics/physics_types.h"

namespace nudge {

NUDGE_ENUM_TABLE(BodyType2D, {"Dynamic", BodyType2D::Dynamic}, {"Kinematic", BodyType2D::Kinematic},
                 {"Static", BodyType2D::Static})
NUDGE_ENUM_TABLE(RigidbodyConstraints2D, {"None", RigidbodyConstraints2D::None},
                 {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                 {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                 {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                 {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                 {"FreezePositionXAndRotation", RigidbodyConstraints2D(5)},
                 {"FreezePositionYAndRotation", RigidbodyConstraints2D(6)},
                 {"FreezeAll", RigidbodyConstraints2D::FreezeAll})
NUDGE_ENUM_TABLE(CapsuleDirection2D, {"Vertical", CapsuleDirection2D::Vertical},
                 {"Horizontal", CapsuleDirection2D::Horizontal})

} // namespace nudge
