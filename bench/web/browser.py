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
import threading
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
    """The site served on loopback while the bench runs, with the server's request lines kept as
    (seconds of the day, path, bytes sent); files put beside the page go with it."""

    REQUEST = re.compile(r'"GET (\S+)" (\d+) (\d+)$')

    def __init__(self, site, server):
        self.site = Path(site)
        self.process = subprocess.Popen([str(server), '--root', str(site), '--port', '0', '--host', '127.0.0.1'],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        match = re.search(r'at (http://\S+/)', self.process.stdout.readline())
        if not match:
            self.process.kill()
            raise RuntimeError('the server did not start')
        self.url = match.group(1)
        self.requests = []
        threading.Thread(target=self._read_requests, daemon=True).start()
        self.added = []

    def _read_requests(self):
        for line in self.process.stderr:
            match = self.REQUEST.search(line.strip())
            if match and match.group(2) == '200':
                now = datetime.now()
                seconds = now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6
                self.requests.append((seconds, match.group(1), int(match.group(3))))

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


def fresh_profile():
    return tempfile.mkdtemp(prefix='trilane-bench-')


def open_page(url, until, timeout=300, profile=None):
    """Opens `url` in `profile` (by default a fresh one, removed after) and returns its console
    as (seconds of the day, text) pairs, up to the first line `until` accepts."""
    owned = profile is None
    profile = profile or fresh_profile()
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
        if owned:
            shutil.rmtree(profile, ignore_errors=True)
    return lines

