package com.dunmere.dnmjavalib;

import com.velqora.host.Recorder;

import java.io.IOException;
import java.io.InputStream;
import java.io.UncheckedIOException;
import java.net.URI;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.channels.FileChannel;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.FileVisitOption;
import java.nio.file.FileVisitResult;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.SimpleFileVisitor;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;
import java.nio.file.attribute.FileAttribute;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.SecureRandom;
import java.util.EnumSet;
import java.util.Enumeration;
import java.util.Set;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * The application's file saver on the host: files in the documents folder,
 * each write an atomic replace. The documents folder is the system property
 * "velqora.documents" (set by the host's JVM start-up), else
 * $VELQORA_DOCUMENTS, else $HOME/.local/share/velqora/documents (as the
 * native side: $HOME, not the password file's home; /tmp without one).
 *
 * Calls are recorded while a test records. A write that fails throws an
 * unchecked exception, which the native side takes as the failure of that call.
 *
 * A write goes through a temporary file named after its target and this
 * process (".<name>.<pid>.<random>.tmp", as zip extraction names its own);
 * at start the temporaries of processes that are gone (a write cut by a
 * kill) are removed.
 */
public final class DNMFileSaver {
    private static final String TAG = "DNMFileSaver.";
    private static final long MAX_EXTRACTED_BYTES = 256L * 1024 * 1024;
    private static final int MAX_EXTRACTED_ENTRIES = 10000;
    private static final long PID = ProcessHandle.current().pid();
    private static final Pattern TEMPORARY = Pattern.compile("^\\..+\\.(\\d{1,10})\\.[0-9A-Za-z]+\\.tmp$");
    private static final int TEMPORARY_SEARCH_DEPTH = 16;
    private static final SecureRandom TEMPORARY_NAMES = new SecureRandom();
    private static final Set<StandardOpenOption> CREATE_NEW_FOR_WRITING =
        EnumSet.of(StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE);
    private static final FileAttribute<Set<PosixFilePermission>> OWNER_ONLY = PosixFilePermissions.asFileAttribute(
        EnumSet.of(PosixFilePermission.OWNER_READ, PosixFilePermission.OWNER_WRITE));

    static {
        removeStaleTemporaries();
    }

    private DNMFileSaver() {}

    public static void testFunction() {
        Recorder.record(TAG + "testFunction");
    }

    /** Saves what the address answers as a documents file. */
    public static void SaveFileContentFromURL(String url, String fileName) {
        Recorder.record(TAG + "SaveFileContentFromURL", url, fileName);
        try (InputStream in = URI.create(url).toURL().openStream()) {
            writeAtomically(resolve(fileName), in.readAllBytes());
        } catch (IOException | IllegalArgumentException e) {
            throw failure("cannot save " + url + " as " + fileName, e);
        }
    }

    public static void SaveFileContentToDocuments(String fileName, String content) {
        Recorder.record(TAG + "SaveFileContentToDocuments", fileName, content);
        try {
            writeAtomically(resolve(fileName), content.getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            throw failure("cannot save " + fileName, e);
        }
    }

    /**
     * As SaveFileContentToDocuments, the bytes (UTF-8 text) read in place from
     * the caller's buffer: no copy is made on the way to the file.
     */
    public static void SaveBytesToDocuments(String fileName, ByteBuffer content) {
        if (Recorder.isRecording()) {
            Recorder.record(TAG + "SaveFileContentToDocuments", fileName,
                    StandardCharsets.UTF_8.decode(content.duplicate()).toString());
        }
        try {
            writeAtomically(resolve(fileName), content.duplicate());
        } catch (IOException e) {
            throw failure("cannot save " + fileName, e);
        }
    }

    public static void CreateFolderInPath(String path) {
        Recorder.record(TAG + "CreateFolderInPath", path);
        try {
            Files.createDirectories(resolve(path));
        } catch (IOException e) {
            throw failure("cannot create the folder " + path, e);
        }
    }

    /** Copies a file of the package (its entry "assets/" + path) into the documents folder. */
    public static void CopyFromAssets(String path) {
        Recorder.record(TAG + "CopyFromAssets", path);
        String pkg = setting("velqora.package", "VELQORA_PACKAGE");
        if (pkg == null) {
            return;
        }
        try (ZipFile zip = new ZipFile(pkg)) {
            ZipEntry entry = zip.getEntry("assets/" + path);
            if (entry == null) {
                return;
            }
            try (InputStream in = zip.getInputStream(entry)) {
                writeAtomically(resolve(path), in.readAllBytes());
            }
        } catch (IOException e) {
            throw failure("cannot copy " + path + " from the package", e);
        }
    }

    /** Moves a finished download into the documents folder; false when there is none. */
    public static boolean SaveFileToDocumentsFromDownloads(String fileName) {
        Recorder.record(TAG + "SaveFileToDocumentsFromDownloads", fileName);
        Path from = downloads().resolve(fileName);
        if (!Files.isRegularFile(from)) {
            return false;
        }
        try {
            Path to = resolve(fileName);
            Files.createDirectories(to.getParent());
            Files.move(from, to, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException e) {
            System.err.println("[DNMFileSaver] cannot move the download " + fileName + ": " + e);
            return false;
        }
    }

    /** Removes a file, or a folder with everything in it (links are removed, not followed). */
    public static void RemoveFileInDocuments(String nameOrPath) {
        Recorder.record(TAG + "RemoveFileInDocuments", nameOrPath);
        Path target = resolve(nameOrPath);
        try {
            if (Files.isDirectory(target, LinkOption.NOFOLLOW_LINKS)) {
                Files.walkFileTree(target, new SimpleFileVisitor<Path>() {
                    @Override
                    public FileVisitResult visitFile(Path file, BasicFileAttributes attrs) throws IOException {
                        Files.delete(file);
                        return FileVisitResult.CONTINUE;
                    }

                    @Override
                    public FileVisitResult postVisitDirectory(Path dir, IOException e) throws IOException {
                        if (e != null) {
                            throw e;
                        }
                        Files.delete(dir);
                        return FileVisitResult.CONTINUE;
                    }
                });
            } else {
                Files.deleteIfExists(target);
            }
        } catch (IOException e) {
            throw failure("cannot remove " + nameOrPath, e);
        }
    }

    /** The full path of a documents file; an empty name gives the folder itself. */
    public static String getFilePathInDocuments(String fileName) {
        Recorder.record(TAG + "getFilePathInDocuments", fileName);
        Path docs = documents();
        try {
            Files.createDirectories(docs);
        } catch (IOException e) {
            System.err.println("[DNMFileSaver] cannot create the documents folder: " + e);
        }
        return fileName.isEmpty() ? docs.toString() : docs.resolve(fileName).toString();
    }

    /** The whole file as text; empty when it cannot be read. */
    public static String getFileContents(String path) {
        Recorder.record(TAG + "getFileContents", path);
        try {
            return new String(Files.readAllBytes(resolve(path)), StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "";
        }
    }

    /** Unpacks an archive into a folder; entries that would land outside it are skipped. */
    public static void ExtractFiles(String zipPath, String destination) {
        Recorder.record(TAG + "ExtractFiles", zipPath, destination);
        Path dest = resolve(destination).toAbsolutePath().normalize();
        long total = 0;
        try (ZipFile zip = new ZipFile(resolve(zipPath).toFile())) {
            if (zip.size() > MAX_EXTRACTED_ENTRIES) {
                throw new IOException("too many entries");
            }
            Files.createDirectories(dest);
            Path realDest = dest.toRealPath();
            Enumeration<? extends ZipEntry> entries = zip.entries();
            while (entries.hasMoreElements()) {
                ZipEntry entry = entries.nextElement();
                String name = entry.getName().replace('\\', '/');
                if (name.isEmpty() || name.startsWith("/") || name.indexOf('\0') >= 0
                        || name.matches("^[A-Za-z]:.*") || ("/" + name + "/").contains("/../")) {
                    System.err.println("[DNMFileSaver] entry refused: " + name);
                    continue;
                }
                Path target = dest.resolve(name).normalize();
                Path folder = entry.isDirectory() ? target : target.getParent();
                Files.createDirectories(folder);
                if (!folder.toRealPath().startsWith(realDest)) {
                    System.err.println("[DNMFileSaver] entry refused: " + name);
                    continue;
                }
                if (entry.isDirectory()) {
                    continue;
                }
                try (InputStream in = zip.getInputStream(entry)) {
                    byte[] bytes = in.readNBytes((int) Math.min(Integer.MAX_VALUE - 8, MAX_EXTRACTED_BYTES - total + 1));
                    total += bytes.length;
                    if (total > MAX_EXTRACTED_BYTES) {
                        throw new IOException("more than " + MAX_EXTRACTED_BYTES + " bytes");
                    }
                    writeAtomically(target, bytes);
                }
            }
        } catch (IOException e) {
            throw failure("cannot extract " + zipPath, e);
        }
    }

    /** The host's one agent, the same on every machine (tests may script another). */
    public static final String USER_AGENT = "Velqora/1.0 (Linux; host)";

    public static String getUserAgent() {
        Recorder.record(TAG + "getUserAgent");
        return Recorder.answer(TAG + "getUserAgent", USER_AGENT);
    }

    // A temporary file in the same folder, written and forced to disk, then
    // renamed over the target: readers see the old file or the new, never a part.
    private static void writeAtomically(Path target, byte[] bytes) throws IOException {
        writeAtomically(target, ByteBuffer.wrap(bytes));
    }

    private static void writeAtomically(Path target, ByteBuffer buffer) throws IOException {
        Path folder = target.toAbsolutePath().getParent();
        if (!Files.isDirectory(folder, LinkOption.NOFOLLOW_LINKS)) {
            Files.createDirectories(folder);
        }
        Path temp;
        FileChannel opened;
        do {  // a fresh name, created and opened in one step (owner only, as a temporary file is)
            temp = folder.resolve("." + target.getFileName() + "." + PID + "." +
                                  Long.toUnsignedString(TEMPORARY_NAMES.nextLong()) + ".tmp");
            opened = createdChannel(temp);
        } while (opened == null);
        boolean moved = false;
        try {
            try (FileChannel channel = opened) {
                while (buffer.hasRemaining()) {
                    channel.write(buffer);
                }
                channel.force(true);
            }
            Files.move(temp, target, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            moved = true;
        } finally {
            if (!moved) {
                Files.deleteIfExists(temp);
            }
        }
    }

    // A new file opened for writing; null when the name is taken.
    private static FileChannel createdChannel(Path temp) throws IOException {
        try {
            return FileChannel.open(temp, CREATE_NEW_FOR_WRITING, OWNER_ONLY);
        } catch (FileAlreadyExistsException e) {
            return null;
        }
    }

    // Our own temporaries whose process is gone, anywhere in the documents
    // folder (links are not followed); what cannot be read or removed is left.
    private static void removeStaleTemporaries() {
        Path docs = documents();
        if (!Files.isDirectory(docs)) {
            return;
        }
        int[] removed = {0};
        try {
            Files.walkFileTree(docs, EnumSet.noneOf(FileVisitOption.class),
                    TEMPORARY_SEARCH_DEPTH, new SimpleFileVisitor<Path>() {
                        @Override
                        public FileVisitResult visitFile(Path file, BasicFileAttributes attrs) {
                            if (attrs.isRegularFile() && isStaleTemporary(file.getFileName().toString())) {
                                try {
                                    Files.deleteIfExists(file);
                                    removed[0]++;
                                } catch (IOException e) {
                                    System.err.println("[DNMFileSaver] cannot remove " + file + ": " + e);
                                }
                            }
                            return FileVisitResult.CONTINUE;
                        }

                        @Override
                        public FileVisitResult visitFileFailed(Path file, IOException e) {
                            return FileVisitResult.CONTINUE;
                        }
                    });
        } catch (IOException e) {
            System.err.println("[DNMFileSaver] cannot look for stale temporary files: " + e);
        }
        if (removed[0] > 0) {
            System.err.println("[DNMFileSaver] removed " + removed[0] + " temporary files of cut writes");
        }
    }

    private static boolean isStaleTemporary(String name) {
        Matcher m = TEMPORARY.matcher(name);
        if (!m.matches()) {
            return false;
        }
        long pid = Long.parseLong(m.group(1));
        return pid != PID && ProcessHandle.of(pid).isEmpty();
    }

    private static UncheckedIOException failure(String what, Exception e) {
        System.err.println("[DNMFileSaver] " + what + ": " + e);
        return new UncheckedIOException(what, e instanceof IOException ? (IOException) e : new IOException(e));
    }

    private static Path resolve(String nameOrPath) {
        Path p = Paths.get(nameOrPath);
        return p.isAbsolute() ? p : documents().resolve(p);
    }

    private static Path documents() {
        String dir = setting("velqora.documents", "VELQORA_DOCUMENTS");
        if (dir == null) {
            String home = System.getenv("HOME");
            dir = (home == null || home.isEmpty() ? "/tmp" : home) + "/.local/share/velqora/documents";
        }
        return Paths.get(dir);
    }

    private static Path downloads() {
        String dir = setting("velqora.downloads", "VELQORA_DOWNLOADS");
        return dir == null ? documents().resolve("downloads") : Paths.get(dir);
    }

    private static String setting(String property, String environment) {
        String v = System.getProperty(property);
        if (v == null || v.isEmpty()) {
            v = System.getenv(environment);
        }
        return v == null || v.isEmpty() ? null : v;
    }
}
