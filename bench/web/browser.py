"""What the web benches share: the site served on loopback by trilane-server and a page of it
opened in a fresh headless Chromium, whose console lines come back with the times the page
logged them (Chromium's own log stamps, taken in the page's process)."""
import importlib.machinery
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from datetime import datetime
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
_loader = importlib.machinery.SourceFileLoader('play_in_browser', str(ROOT / 'tests/web/play-in-browser'))
_spec = importlib.util.spec_from_loader('play_in_browser', _loader)
player = importlib.util.module_from_spec(_spec)
_loader.exec_module(player)

STAMPED = re.compile(r'^\[\d+:\d+:\d{4}/(\d{6}\.\d{6}):[A-Z]+:CONSOLE[:(]\d+\)?\] "(.*)", source: ')


def stamp_seconds(stamp):
    """Chromium's HHMMSS.micro as seconds of the day."""
    clock = datetime.strptime(stamp, '%H%M%S.%f')
    return clock.hour * 3600 + clock.minute * 60 + clock.second + clock.microsecond / 1e6


class Site:
    """The site served on loopback while the bench runs; files put beside the page go with it."""

    def __init__(self, site, server):
        self.site = Path(site)
        self.process, self.url = player.start_server(str(server), str(site))
        self.added = []

    def put(self, name, data):
        path = self.site / name
        path.write_bytes(data if isinstance(data, bytes) else data.encode())
        self.added.append(path)
        return name

    def close(self):
        self.process.terminate()
        self.process.wait()
        for path in self.added:
            path.unlink(missing_ok=True)


def open_page(url, until, timeout=300):
    """Opens `url` in a fresh profile and returns its console as (seconds, text) pairs, up to
    the first line `until` accepts."""
    profile = tempfile.mkdtemp(prefix='trilane-bench-')
    browser = subprocess.Popen(player.chromium_command(profile, url), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True, errors='replace', start_new_session=True)
    lines = []
    deadline = time.monotonic() + timeout
    try:
        for raw in browser.stderr:
            match = STAMPED.search(raw)
            if match:
                lines.append((stamp_seconds(match.group(1)), match.group(2).replace('\\"', '"')))
                if until(lines[-1][1]):
                    break
            if time.monotonic() > deadline:
                raise TimeoutError('the page did not get there within %g s' % timeout)
    finally:
        os.killpg(browser.pid, signal.SIGTERM)
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(browser.pid, signal.SIGKILL)
            browser.wait()
        shutil.rmtree(profile, ignore_errors=True)
    return lines

