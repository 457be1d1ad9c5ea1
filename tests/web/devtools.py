"""Drives headless Chromium through its DevTools protocol over a pipe (`--remote-debugging-pipe`:
commands go in on the browser's descriptor 3, answers and events come out of its descriptor 4,
each message JSON ended by a NUL byte), so the browser tests can take real screenshots, touch
the canvas, cut the network or ask what the browser made of the manifest and the service
worker, with nothing but Python's own library.

    with devtools.Browser(profile) as browser:
        page = browser.open_page(url)
        page.wait_console(lambda line: line.startswith('done '))
        page.screenshot('home.png')

The page's console lines (`console.log` and friends) are collected by each Page as text, in
order; `wait_console` waits for one that matches.
"""
import base64
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

BROWSER = 'chromium'


def browser_flags(profile):
    """The flags every browser test runs Chromium with: headless, software WebGL, a profile of
    its own, nothing fetched behind the test's back, sound allowed without a first tap."""
    flags = [BROWSER, '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--user-data-dir=' + profile, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
             '--autoplay-policy=no-user-gesture-required']
    if os.geteuid() == 0:
        flags.insert(1, '--no-sandbox')  # Chromium's sandbox refuses to run as root
    return flags


def have_browser():
    return shutil.which(BROWSER) is not None


def start_server(server, site, *extra):
    """Starts trilane-server on a free loopback port; returns the process and the site's address."""
    process = subprocess.Popen([server, '--root', site, '--port', '0', '--host', '127.0.0.1', *extra],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = process.stdout.readline()
    match = re.search(r'at (http://\S+/)', line)
    if not match:
        process.kill()
        sys.exit('the content server did not start: ' + line.strip())
    return process, match.group(1)


class ProtocolError(RuntimeError):
    pass


class Browser:
    """One headless Chromium with its own profile, driven over the pipe."""

    def __init__(self, profile, extra_flags=(), window_size=(540, 960)):
        command = browser_flags(profile) + ['--remote-debugging-pipe',
                                            '--window-size=%d,%d' % window_size, *extra_flags]
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        # The browser reads descriptor 3 and writes descriptor 4. Python's own descriptors close
        # at exec (they are not inheritable), so only these two reach the browser; a pipe that
        # already is descriptor 3 keeps its close-at-exec through dup2, so it is cleared here.
        def place_pipes():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)
            os.set_inheritable(3, True)
            os.set_inheritable(4, True)
        self._process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         preexec_fn=place_pipes, close_fds=False, start_new_session=True)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._next_id = 0
        self._answers = {}
        self._answered = threading.Condition()
        self._listeners = []
        self._lock = threading.Lock()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        if self._process.poll() is None:
            try:
                self.call('Browser.close', timeout=5)
            except (ProtocolError, OSError):
                pass
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self._process.pid, signal.SIGKILL)
                self._process.wait()
        for descriptor in (self._to_browser, self._from_browser):
            try:
                os.close(descriptor)
            except OSError:
                pass

    def _read(self):
        pending = b''
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 16)
            except OSError:
                chunk = b''
            if not chunk:
                with self._answered:
                    self._answers[None] = 'the browser closed its pipe'
                    self._answered.notify_all()
                return
            pending += chunk
            while b'\0' in pending:
                raw, pending = pending.split(b'\0', 1)
                self._dispatch(json.loads(raw))

    def _dispatch(self, message):
        if 'id' in message:
            with self._answered:
                self._answers[message['id']] = message
                self._answered.notify_all()
            return
        with self._lock:
            listeners = list(self._listeners)
        for listener in listeners:
            listener(message)

    def listen(self, listener):
        with self._lock:
            self._listeners.append(listener)

    def send(self, method, params=None, session=None):
        with self._lock:
            self._next_id += 1
            number = self._next_id
        message = {'id': number, 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = session
        os.write(self._to_browser, json.dumps(message).encode() + b'\0')
        return number

    def call(self, method, params=None, session=None, timeout=30):
        number = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        with self._answered:
            while number not in self._answers:
                if None in self._answers:
                    raise ProtocolError('%s: %s' % (method, self._answers[None]))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise ProtocolError('%s: no answer within %g s' % (method, timeout))
                self._answered.wait(left)
            answer = self._answers.pop(number)
        if 'error' in answer:
            raise ProtocolError('%s: %s' % (method, answer['error'].get('message')))
        return answer.get('result', {})

    def open_page(self, url, before_load=None):
        """A new tab attached in its own session; `before_load(page)` runs before it navigates
        (to cut the network or set the screen first)."""
        target = self.call('Target.createTarget', {'url': 'about:blank'})['targetId']
        session = self.call('Target.attachToTarget', {'targetId': target, 'flatten': True})['sessionId']
        page = Page(self, session, target)
        if before_load:
            before_load(page)
        page.navigate(url)
        return page


class Page:
    """One tab: its console lines, its events, and what a test does to it."""

    def __init__(self, browser, session, target):
        self.browser = browser
        self.session = session
        self.target = target
        self.console = []
        self._events = queue.Queue()
        self._console_changed = threading.Condition()
        browser.listen(self._on_message)
        self.call('Runtime.enable')
        self.call('Page.enable')

    def call(self, method, params=None, timeout=30):
        return self.browser.call(method, params, self.session, timeout)

    def _on_message(self, message):
        if message.get('sessionId') != self.session:
            return
        if message.get('method') == 'Runtime.consoleAPICalled':
            text = ' '.join(str(argument.get('value', argument.get('description', '')))
                            for argument in message['params'].get('args', []))
            with self._console_changed:
                self.console.append(text)
                self._console_changed.notify_all()
        self._events.put(message)

    def navigate(self, url):
        self.call('Page.navigate', {'url': url})

    def reload(self):
        with self._console_changed:
            self.console.clear()
        self.call('Page.reload', {'ignoreCache': False})

    def wait_console(self, matches, timeout=120):
        """The first console line for which `matches(line)` holds; raises after `timeout` s."""
        deadline = time.monotonic() + timeout
        seen = 0
        with self._console_changed:
            while True:
                for line in self.console[seen:]:
                    if matches(line):
                        return line
                seen = len(self.console)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise ProtocolError('no console line as awaited within %g s (last: %s)'
                                        % (timeout, self.console[-3:]))
                self._console_changed.wait(left)

    def wait_event(self, method, matches=lambda params: True, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise ProtocolError('no %s within %g s' % (method, timeout))
            try:
                message = self._events.get(timeout=left)
            except queue.Empty:
                continue
            if message.get('method') == method and matches(message.get('params', {})):
                return message['params']

    def evaluate(self, expression, timeout=30):
        result = self.call('Runtime.evaluate', {'expression': expression, 'returnByValue': True,
                                                'awaitPromise': True}, timeout)
        if 'exceptionDetails' in result:
            raise ProtocolError('%s: %s' % (expression, result['exceptionDetails'].get('text')))
        return result['result'].get('value')

    def screenshot(self, path):
        """What the tab shows, canvas included, as a PNG file."""
        data = self.call('Page.captureScreenshot', {'format': 'png'})['data']
        with open(path, 'wb') as out:
            out.write(base64.b64decode(data))

    def touch(self, kind, points):
        """One touch event: kind is touchStart, touchMove, touchEnd or touchCancel; points are
        (x, y) in CSS pixels, one per finger, each finger keeping its place in the list."""
        touch_points = [{'x': x, 'y': y, 'id': number} for number, (x, y) in enumerate(points)]
        self.call('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': touch_points})

    def tap(self, x, y):
        self.touch('touchStart', [(x, y)])
        self.touch('touchEnd', [])

    def emulate_phone(self, width, height, pixel_ratio):
        """A phone screen of width x height CSS pixels at that pixel ratio, with touch; turned
        to landscape when it is wider than tall (calling it again turns or resizes it)."""
        orientation = {'type': 'landscapePrimary', 'angle': 90} if width > height else {'type': 'portraitPrimary',
                                                                                         'angle': 0}
        self.call('Emulation.setDeviceMetricsOverride', {'width': width, 'height': height,
                                                         'deviceScaleFactor': pixel_ratio, 'mobile': True,
                                                         'screenOrientation': orientation})
        self.call('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})

    def set_offline(self, offline):
        self.call('Network.enable')
        self.call('Network.emulateNetworkConditions', {'offline': offline, 'latency': 0,
                                                       'downloadThroughput': -1, 'uploadThroughput': -1})
