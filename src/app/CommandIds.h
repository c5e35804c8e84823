#pragma once
// Numeric identifiers of every command, window and control of the program.
namespace cmd {
// clang-format off
enum : int {
    New = 2001, Load = 2002, Import = 2003, ExportData = 2004, ExportImage = 2005,
    Close = 2006, Rename = 2007, FastSave = 2008, Save = 2009, OutputOptions = 2010,
    AssemblerMenu = 2011, Quit = 2020,
    GraphicFirst = 2021, GraphicLast = 2032,
    Undo = 2033, Redo = 2034, Copy = 2035, Paste = 2036,
    Fill = 2037, TexturedFill = 2038,
    Invert = 2039, FlipX = 2040, FlipY = 2041, MoveLeft = 2042, MoveRight = 2043,
    MoveUp = 2044, MoveDown = 2045, RotateClockwise = 2046, RotateAnticlockwise = 2047,
    EffectsOptions = 2048,
    UseMask = 2049, ViewMask = 2050, AutoMask = 2051,
    InsertNextFrame = 2052, InsertPreviousFrame = 2053, MoveFrame = 2054, RemoveFrame = 2055,
    PreviousFrame = 2056, NextFrame = 2057, SelectFrame = 2058,
    PixelGrid = 2059, CharGrid = 2060,
    ZoomFirst = 2061, ZoomLast = 2073, ZoomIn = 2074, ZoomOut = 2075, AutoZoom = 2076,
    About = 2077, Erase = 2078, CursorMode = 2079,
    CanvasScroller = 2080, StaticCaption = 2082,
    InkFirst = 2105, PaperFirst = 2114, BrightFirst = 2123, FlashFirst = 2126, ColourLast = 2128,
    // The animation commands, after every range above.
    FrameStrip = 2140, PreviewAnimation = 2141, ShowFlash = 2142, ExportAnimation = 2143,
    // The export's byte map.
    ByteMap = 2150,
    // The drawing tools, in the order of their cursor modes.
    LineTool = 2160, RectangleTool = 2161, FilledRectangleTool = 2162, EllipseTool = 2163,
    FilledEllipseTool = 2164,
    // Zoom to fit, Select all, Cut, Duplicate frame and the Recent files
    // submenu: a range of their own.
    ZoomToFit = 2180, SelectAll = 2181, Cut = 2182, DuplicateFrame = 2183,
    RecentMenu = 2184, RecentFirst = 2185, RecentLast = 2194,
    // The Help menu.
    KeysAndMouse = 2200, ManualPages = 2201,
    // The Map menu, its tools in the order of their kinds, and the tile panel.
    NewMap = 2210, OpenMap = 2211, MakeTiles = 2212,
    MapDrawTool = 2213, MapRectangleTool = 2214, MapFillTool = 2215, MapPickTool = 2216,
    MapSelectTool = 2217,
    TileGrid = 2218, ScreenBorders = 2219, TintTypes = 2220, TileTypes = 2221,
    MapLast = 2221,
    TilePanel = 2230,
    // The Assembler output menu: one command per row of the dialect table,
    // with room for more rows.
    AsmFirst = 2240, AsmLast = 2255,
};
// clang-format on
}  // namespace cmd
