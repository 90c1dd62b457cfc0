#include "tindral/models/GroupDef.h"

RT_CLASS_TABLE(tindral::models::GroupDef, "com.tindral.models.GroupDef",
               RT_FIELD(ID) RT_FIELD(name) RT_CONSTRUCTOR(rt::Int, std::string))
