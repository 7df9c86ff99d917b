@echo off
rem Runs Tuvo's tests on this Windows and writes what they found into report\ beside this file.
rem Needs no installation and no administrator; writes nothing outside this folder and the
rem temporary folder. Ctrl+C stops it.
setlocal
cd /d "%~dp0"
if not exist tuvo_kit.exe (
    echo Unpack the whole zip into a folder first, then run run-tests.cmd from there.
    pause
    exit /b 2
)
echo Tuvo's tests (@TUVO_KIT_BITS@-bit)
echo.
echo This runs every test of Tuvo that an ordinary Windows desk allows, one after the
echo other, for about @TUVO_KIT_MINUTES@ minutes. The tests start Tuvo many times, move the
echo mouse pointer, click and press keys: please leave the mouse and the keyboard alone
echo until it says it is done, and keep other windows from popping up meanwhile.
echo.
echo It installs nothing and changes no setting. It writes only into the folder report\
echo beside this file and into the temporary folder. At the end it puts the pointer back
echo and gives the window you were in back. Press Ctrl+C at any time to stop it.
echo.
pause
if exist report rmdir /s /q report
mkdir report
rem Not "mkdir report || exit": Wine's cmd takes that branch when the folder was made.
if not exist report\ (
    echo Could not make the folder report here: unpack the kit into a folder you can write to.
    pause
    exit /b 2
)
echo.
echo The desk (report\desk.txt):
tuvo_kit.exe desk report\desk.txt
echo.
tuvo_kit.exe run report tuvo_e2e.exe tuvo_inprocess.exe
set result=%errorlevel%
echo.
if "%result%"=="0" (echo Done: no test failed.) else (echo Done: some tests failed, or the run was stopped.)
echo Please send us the folder report\ as a zip: right-click it, "Send to", "Compressed
echo (zipped) folder". The last line of report\summary.txt counts the tests.
echo.
pause
exit /b %result%
