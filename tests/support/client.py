"""One run of the real client: its input, its output and its log."""
import collections
import os
import queue
import re
import subprocess
import threading
import time

TIMEOUT = float(os.environ.get("LANTERN_TEST_TIMEOUT", 240))

LogEntry = collections.namedtuple("LogEntry", "level text")
LOG_LINE_START = re.compile(r"^\d\d:\d\d:\d\d\.\d{3} \[(\w+)\] ", re.M)
UNCAUGHT_START = re.compile(r"^uncaught error: ", re.M)
# Most games under test have no loading view, and the updater says so.
NO_LOADING_VIEW = "load loading resource failed:"


def is_error(entry):
    return entry.level == "Error" and not entry.text.startswith(NO_LOADING_VIEW)


def decode(raw):
    return raw.decode(errors="backslashreplace")


class LogReader:
    """Reads what a data directory's log files have gained since the last time."""

    def __init__(self, data):
        self._data = data
        self._offsets = {}

    def read(self):
        text = ""
        for path in sorted(self._data.glob("logs/*/*.log")):
            with path.open("rb") as file:
                file.seek(self._offsets.get(path, 0))
                text += decode(file.read())
                self._offsets[path] = file.tell()
        pieces = LOG_LINE_START.split(text)
        return [LogEntry(level, line.removesuffix("\n")) for level, line in zip(pieces[1::2], pieces[2::2])]


class Client:
    def __init__(self, command, data, input_path, stderr_path, environment):
        self.lines = []  # of standard output, as far as they were read
        self.code = None
        self._input_path, self._stderr_path = input_path, stderr_path
        self._entries, self._log_reader = [], LogReader(data)
        self._log_reader.read()  # an earlier run's lines are not this one's
        self._deadline = time.monotonic() + TIMEOUT
        self._unread = queue.SimpleQueue()

        environment = {**os.environ, "no_proxy": "127.0.0.1", **environment}
        with stderr_path.open("wb") as stderr:
            self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr,
                                            env=environment)
        threading.Thread(target=self._pump, daemon=True).start()

    def _pump(self):
        with self.process.stdout as stdout:
            for line in stdout:
                self._unread.put(decode(line).removesuffix("\n"))
        self._unread.put(None)

    def next_line(self):
        """The next line of standard output, or None after the last."""
        try:
            line = self._unread.get(timeout=max(0, self._deadline - time.monotonic()))
        except queue.Empty:
            self.kill()
            raise AssertionError(f"the client did not finish in {TIMEOUT} s\n{self.report()}") from None
        if line is None:
            self._unread.put(None)
        else:
            self.lines.append(line)
        return line

    def wait_for(self, part):
        """Reads on to the next line that holds the text, and returns that line."""
        while (line := self.next_line()) is not None:
            if part in line:
                return line
        raise AssertionError(f"the client ended without printing {part!r}\n{self.finish().report()}")

    def wait_until(self, condition):
        """For what the client does not print, such as a request or a line in its log."""
        while not condition():
            if self.process.poll() is not None or time.monotonic() > self._deadline:
                assert condition(), f"waited in vain\n{self.kill().report()}"
            time.sleep(0.005)

    def send(self, *lines):
        with self._input_path.open("a") as file:
            file.write("".join(f"{line}\n" for line in lines))

    def finish(self):
        """Waits for the client to end by itself."""
        while self.next_line() is not None:
            pass
        self.code = self.process.wait()
        self.process.stdin.close()
        # Also where a test looks at neither the exit code nor standard error.
        assert "WARNING: ThreadSanitizer:" not in self.stderr, f"a data race\n{self.report()}"
        self._entries, self._log_reader = self.entries, None  # nor are a later run's
        return self

    def quit(self):
        self.send("quit")
        return self.finish()

    def kill(self):
        self.process.kill()
        self._deadline = time.monotonic() + TIMEOUT
        return self.finish()

    @property
    def stdout(self):
        return "".join(f"{line}\n" for line in self.lines)

    @property
    def stderr(self):
        return decode(self._stderr_path.read_bytes())

    @property
    def uncaught(self):
        return [text.rstrip("\n") for text in UNCAUGHT_START.split(self.stderr)[1:]]

    @property
    def entries(self):
        if self._log_reader:
            self._entries += self._log_reader.read()
        return self._entries

    @property
    def log(self):
        return "".join(f"{entry.text}\n" for entry in self.entries)

    @property
    def errors(self):
        return [entry.text for entry in self.entries if is_error(entry)]

    def report(self):
        log = "\n".join(f"[{level}] {text[:400]}" for level, text in self.entries[-25:])
        return f"exit code {self.code}\n--- end of the log\n{log}\n--- standard error\n{self.stderr[-6000:]}"
