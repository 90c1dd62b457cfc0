#include "tindral/models/Scene.h"

RT_CLASS_TABLE(tindral::models::Scene, "com.tindral.models.Scene",
               RT_FIELD(ID) RT_FIELD(name) RT_CONSTRUCTOR(rt::Int, std::string))
