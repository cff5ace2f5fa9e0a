package com.velqora.host;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * A properties file in the documents folder that the host's Java classes
 * keep their state in, so a second run of the same folder finds it. Each
 * save replaces the file atomically; callers serialise their own use.
 */
public final class DocumentsStore {
    private static final long PID = ProcessHandle.current().pid();
    private final String fileName;
    private final String folderProperty;
    private final String folderEnvironment;

    public DocumentsStore(String fileName) {
        this(fileName, null, null);
    }

    /** A file in the folder the property or the variable names, else in the documents folder. */
    public DocumentsStore(String fileName, String folderProperty, String folderEnvironment) {
        this.fileName = fileName;
        this.folderProperty = folderProperty;
        this.folderEnvironment = folderEnvironment;
    }

    private Path folder() {
        String dir = folderProperty == null ? null : System.getProperty(folderProperty);
        if ((dir == null || dir.isEmpty()) && folderEnvironment != null) {
            dir = System.getenv(folderEnvironment);
        }
        return dir == null || dir.isEmpty() ? documents() : Paths.get(dir);
    }

    /** The documents folder: "velqora.documents", else $VELQORA_DOCUMENTS, else the user's default. */
    public static Path documents() {
        String dir = System.getProperty("velqora.documents");
        if (dir == null || dir.isEmpty()) {
            dir = System.getenv("VELQORA_DOCUMENTS");
        }
        if (dir == null || dir.isEmpty()) {
            dir = System.getProperty("user.home") + "/.local/share/velqora/documents";
        }
        return Paths.get(dir);
    }

    /** What the file holds now; empty when there is none. */
    public Properties load() {
        Properties p = new Properties();
        try (InputStream in = Files.newInputStream(folder().resolve(fileName))) {
            p.load(in);
        } catch (IOException e) {
            // no file yet: empty
        }
        return p;
    }

    /**
     * Replaces the file by these values. The temporary is named as the file
     * saver's (".<name>.<pid>.<random>.tmp") and removed when the write fails,
     * so neither a full disk nor a kill leaves one for long.
     */
    public void save(Properties p) {
        Path target = folder().resolve(fileName);
        Path temp = null;
        try {
            Files.createDirectories(target.getParent());
            temp = Files.createTempFile(target.getParent(), "." + fileName + "." + PID + ".", ".tmp");
            try (OutputStream out = Files.newOutputStream(temp)) {
                p.store(out, null);
            }
            Files.move(temp, target, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            temp = null;
        } catch (IOException e) {
            System.err.println("[" + fileName + "] cannot save: " + e);
        } finally {
            if (temp != null) {
                try {
                    Files.deleteIfExists(temp);
                } catch (IOException e) {
                    System.err.println("[" + fileName + "] cannot remove " + temp + ": " + e);
                }
            }
        }
    }

    /** Ends this process at once with SIGKILL when a test scripted this kill point. */
    public static void killPoint(String point) {
        String scripted = System.getenv("VELQORA_KILL_AT");
        if (scripted == null || !scripted.equals(point)) {
            return;
        }
        System.err.println("[kill point] " + point);
        try {
            new ProcessBuilder("kill", "-KILL", Long.toString(ProcessHandle.current().pid())).start().waitFor();
        } catch (IOException | InterruptedException e) {
            Runtime.getRuntime().halt(137);
        }
        Runtime.getRuntime().halt(137);
    }
}
