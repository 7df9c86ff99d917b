#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc,char**argv){Display*d=XOpenDisplay(0);Window w=strtoul(argv[1],0,0);int n,o;
XRectangle*r=XShapeGetRectangles(d,w,ShapeBounding,&n,&o);int x0=1<<30,y0=1<<30,x1=-1,y1=-1;long area=0;
for(int i=0;i<n;i++){if(r[i].x<x0)x0=r[i].x;if(r[i].y<y0)y0=r[i].y;if(r[i].x+r[i].width>x1)x1=r[i].x+r[i].width;if(r[i].y+r[i].height>y1)y1=r[i].y+r[i].height;area+=r[i].width*r[i].height;}
printf("rects %d area %ld bbox %d,%d-%d,%d\n",n,area,x0,y0,x1,y1);
for(int i=0;i<n;i++)printf("%d %d %d %d\n",r[i].x,r[i].y,r[i].width,r[i].height);return 0;}
