// The toolkit's classes, declared, so headers include little.
#pragma once

class CGraphicComponent;
class CGraphicForm;
class CDisplayManager;
class CClipRegions;
class CGraphicCanvas;
class CGraphicFont;
class CFontStyleDef;
class CFontsContainer;
