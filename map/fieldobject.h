// One object on the map and the small effects attached to it.
#ifndef FIELDOBJECT_H
#define FIELDOBJECT_H

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

enum { down = 0, up = 1, left = 2, right = 3 };
enum { nomove = 0, wander = 1, slidingblock = 4, walkonspot = 5, enemy = 6 };
enum { talk = 0, stepon = 1, bump = 2, ghost = 3 };
enum { solid = 0, passthrough = 1, pushable = 2 };
enum { nocontact = 0, mapcontact = 1, objectcontact = 2, touchcontact = 3 };

// Tile positions are kept within this many tiles of the map's corner, far
// outside any map, so that pixel positions (tile * 32) never overflow.
const int farthesttile = 1000000;
int keeptile(long long tile);

// An object's name, the name of its script. Copies share one text, so that an
// object moved to another slot (every later one, at a removal) costs the same
// for a name of any length, and slots that hold the same name hold it once.
class objectname
{
public:
    objectname() = default;
    objectname(const char* s) : objectname(std::string(s)) {}
    objectname(std::string s) : text(std::make_shared<const std::string>(std::move(s))) {}
    objectname(std::string_view s) : objectname(std::string(s)) {}

    const std::string& str() const { return text ? *text : none(); }
    operator const std::string&() const { return str(); }
    size_t size() const { return str().size(); }
    bool empty() const { return str().empty(); }

    friend bool operator==(const objectname& a, std::string_view b) { return std::string_view(a.str()) == b; }
    friend bool operator==(std::string_view a, const objectname& b) { return b == a; }
    friend bool operator!=(const objectname& a, std::string_view b) { return !(a == b); }
    friend bool operator!=(std::string_view a, const objectname& b) { return !(b == a); }
    friend std::ostream& operator<<(std::ostream& out, const objectname& name);

private:
    static const std::string& none();
    std::shared_ptr<const std::string> text;
};

class smalleffectsclass
{
public:
    smalleffectsclass();

    int frame;
    int delay;
    int type;         // 0 plain, 1 sword swing
    int framedelay;
    int lastdelay;
    int firstframe;
    int lastframe;
    int xoffset;
    int yoffset;
    bool front;
};

class fieldobject
{
public:
    fieldobject();

    void init(int x, int y, int sprite, int walktype, int triggertype, std::string name);
    void move(int dir, int pixels, bool commit);
    void addeffect(int xoffset, int yoffset, int type, int firstframe, int lastframe, int framedelay,
                   int lastdelay, bool front);
    void deleteeffect(int e);

    objectname name;
    int x;
    int y;
    int xoffset;
    int yoffset;
    int newx;
    int newy;
    int newxoffset;
    int newyoffset;
    int cornerx1;
    int cornery1;
    int cornerx2;
    int cornery2;
    int spareint;
    int walkcounter;
    int dir;
    int frame;
    int animcounter;
    int jumpdelay;
    int triggertype;
    int sprite;
    int contact;
    int contactobject;
    int walktype;
    int solidtype;
    int jumppower;
    int effectcount;
    smalleffectsclass effect[10];
    double height;
    double tempheight;
    double thickness;
    bool animated;
    bool spareflag;
    bool jumping;
    int hurttimer;
    int hp;
    int maxhp;
};

#endif
