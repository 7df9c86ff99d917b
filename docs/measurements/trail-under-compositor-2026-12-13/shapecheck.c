/* shapecheck XID: the window's X bounding shape and the screen (the root, as the compositing manager painted it) over the
   window, grey and red pixels counted as the measuring test counts them. Under the compositing manager the window's own
   picture read this way is black (corner pixel 0x000000), so only the screen counts are meaningful. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc,char**argv){Display*d=XOpenDisplay(0);Window w=strtoul(argv[1],0,0);
XWindowAttributes a;XGetWindowAttributes(d,w,&a);int W=a.width,H=a.height;
int n,o;XRectangle*r=XShapeGetRectangles(d,w,ShapeBounding,&n,&o);
unsigned char*in=calloc(W*H,1);for(int i=0;i<n;i++)for(int y=r[i].y;y<r[i].y+r[i].height&&y<H;y++)for(int x=r[i].x;x<r[i].x+r[i].width&&x<W;x++)if(x>=0&&y>=0)in[y*W+x]=1;
XImage*wi=XGetImage(d,w,0,0,W,H,AllPlanes,ZPixmap);
XImage*si=XGetImage(d,DefaultRootWindow(d),a.x,a.y,W,H,AllPlanes,ZPixmap);
long keyIn=0,inkOut=0,ink=0,grey=0,red=0;
for(int y=0;y<H;y++)for(int x=0;x<W;x++){unsigned long p=XGetPixel(wi,x,y)&0xffffff;int k=(p==0x000001);
 if(!k)ink++; if(in[y*W+x]&&k)keyIn++; if(!in[y*W+x]&&!k)inkOut++;
 unsigned long s=XGetPixel(si,x,y);int R=(s>>16)&255,G=(s>>8)&255,B=s&255;
 if(R>=60&&R<=100&&G>=60&&G<=100&&B>=60&&B<=100)grey++; if(R>=230&&G>=60&&G<=100&&B>=60&&B<=100)red++;}
printf("corner pixel 0x%06lx; at %d,%d shape rects %d; picture ink %ld; key pixels inside shape %ld; ink outside shape %ld; screen grey %ld red %ld\n",XGetPixel(wi,0,0)&0xffffff,a.x,a.y,n,ink,keyIn,inkOut,grey,red);return 0;}
