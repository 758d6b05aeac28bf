// The work that maps and scripts make the game do, counted so that no tick
// can be made to cost without bound: the script runner and the map loads stop
// where their budgets end (scriptengine/runner.cpp, map/loadmap.cpp).
#ifndef WORK_H
#define WORK_H

// Work done so far, in units of about a nanosecond on the machine the costs
// were measured on. Every step whose cost grows with what a map or a script
// gives it charges for what it does.
extern long long scriptwork;

inline void chargework(long long units)
{
    scriptwork += units;
}

// What the primitives cost, in work units (measured, see bench/worsttick.sh):
// an object looked at by a collision test, with its four corners;
const long long objecttestcharge = 6;
// an object looked at by the stacking pass, and a pair of boxes it tests;
const long long stackscancharge = 2;
const long long stackpaircharge = 8;
// an object record copied down one slot at a removal;
const long long objectcopycharge = 40;
// a call into the sound library to play or stop a sample;
const long long samplecharge = 400;
// a word stored by a split of a statement.
const long long wordcharge = 6;

#endif
