/*
 * Packs backups and single files into zip containers and unpacks both these and two older zlib
 * layouts; the first four bytes decide which reader runs. Finished files go through one plain zip
 * writer, while TContainerEmCurso packs a backup still being written: a worker thread runs libzip,
 * whose source callbacks wait for data. Caller and worker share one state block under a mutex and
 * a condition variable. A caller announces the info file, then the end of the backup, then
 * collects the result, or gives up at some point. Failures return false with a text in erro, and
 * extracted files appear under their final name when complete.
 */
#include "maintenance/ContainerZQV.h"

#include "core/Codificacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>

namespace Containers {

namespace {

// 1,048,576 bytes: the step for reading and writing, small enough for zlib's 32-bit counters and
// for memory whatever the size of the database.
constexpr qint64 kBlocoContainer = 1 << 20;
// Deflate's fastest level: the backup of a shop's database must not take much longer than the
// engine's own, and the next levels shrink a backup by a few per cent only.
constexpr int kNivelContainer = 1;

// Tells the layouts apart by the signature of a zip's first local header. A file that cannot be
// opened also gives false, so the reader of the older layout tries it next and reports why it did
// not open.
bool ehZip(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(4) == QByteArray("PK\x03\x04", 4);
}

// The text belongs to the zip handle, so it has to be copied here before the caller discards z.
QString erroZip(zip_t* z)
{
    return QString::fromUtf8(zip_strerror(z));
}

// A new zip to be written (its folder made); null with the reason in erro.
zip_t* novoZip(const QString& sContainer, QString& erro)
{
    // The result is not looked at: if the folder could not be made, zip_open fails just below and
    // gives the reason.
    QDir().mkpath(QFileInfo(sContainer).absolutePath());
    int iErro = 0;
    zip_t* z = zip_open(QFile::encodeName(sContainer).constData(), ZIP_CREATE | ZIP_TRUNCATE, &iErro);
    if (!z) {
        // With no handle to ask, the bare code is turned into text through a temporary error
        // object, and the text is copied before that object is released.
        zip_error_t e;
        zip_error_init_with_code(&e, iErro);
        erro = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
    }
    return z;
}

// A zip written beside its target under a temporary name; libzip itself writes its output to a
// temporary file and renames it over the name it was opened with only when it closes cleanly.
bool criaZip(const QString& sContainer, const QList<QPair<QString, QString>>& entradas, QString& erro)
{
    zip_t* z = novoZip(sContainer, erro);
    if (!z)
        return false;
    for (const auto& [nome, arquivo] : entradas) {
        // Tested here because libzip reads the sources much later, in zip_close, where its message
        // would no longer name the file. A folder is refused too.
        if (!QFileInfo(arquivo).isFile()) {
            erro = QStringLiteral("arquivo não encontrado: ") + arquivo;
            zip_discard(z);
            return false;
        }
        // Start 0 and length -1 mean the whole file. It must stay in place until zip_close has
        // read it.
        zip_source_t* fonte = zip_source_file(z, QFile::encodeName(arquivo).constData(), 0, -1);
        zip_int64_t idx = fonte ? zip_file_add(z, nome.toUtf8().constData(), fonte, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (idx < 0) {
            // zip_file_add takes over the source when it succeeds; after a failure it is still
            // ours to free.
            if (fonte)
                zip_source_free(fonte);
            erro = erroZip(z);
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, kNivelContainer);
    }
    // The reading, compressing and writing all happen in this call. When it fails the handle stays
    // open, so it must still be discarded, after its error text was taken.
    if (zip_close(z) != 0) {
        erro = erroZip(z);
        zip_discard(z);
        return false;
    }
    return true;
}

// Copies the entry idx of an open zip into destino (complete or not at all).
bool extraiEntrada(zip_t* z, zip_uint64_t idx, const QString& destino, QString& erro)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, idx, 0, &st) != 0) {
        erro = erroZip(z);
        return false;
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen_index(z, idx, 0), &zip_fclose);
    if (!f) {
        erro = erroZip(z);
        return false;
    }
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly)) {
        erro = saida.errorString();
        return false;
    }
    QByteArray bloco(kBlocoContainer, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), bloco.data(), static_cast<zip_uint64_t>(bloco.size()));
        // libzip checks the entry's CRC on reaching its end, so damage can show up after all the
        // bytes were delivered. That is why the commit waits until the loop is over.
        if (n < 0) {
            erro = QStringLiteral("conteúdo danificado: ") + QString::fromUtf8(zip_file_strerror(f.get()));
            return false;
        }
        if (n == 0)
            break;
        if (saida.write(bloco.constData(), n) != n) {
            erro = saida.errorString();
            return false;
        }
        total += n;
    }
    if ((st.valid & ZIP_STAT_SIZE) && static_cast<zip_uint64_t>(total) != st.size) {
        erro = QStringLiteral("conteúdo incompleto");
        return false;
    }
    if (!saida.commit()) {
        erro = saida.errorString();
        return false;
    }
    return true;
}

// The position in the list is the entry's index in the zip, and callers extract by it, so no name
// may be skipped. One bad name empties the whole list and fills erro; a zip without entries also
// gives an empty list but leaves erro alone. Callers tell the two apart by erro, which must
// therefore come in empty.
QList<QString> nomesZip(zip_t* z, QString& erro)
{
    QList<QString> nomes;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* c = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // A missing name becomes an empty string, which the check below refuses.
        const QString nome = c ? QString::fromUtf8(c) : QString();
        if (!NomeDeEntradaValido(nome)) {
            erro = QStringLiteral("entrada com caminho no arquivo: ") + nome;
            return {};
        }
        nomes << nome;
    }
    return nomes;
}

// A zlib stream read in pieces (the older layouts).
class TLeitorZlib {
public:
    // Reading starts at the file's current position, so a caller may consume a plain header first.
    // The file is held by reference and must outlive the reader. A failed inflateInit shows up as
    // a failure of the first Le that asks for bytes.
    explicit TLeitorZlib(QFile& f) : m_f(f)
    {
        m_z.zalloc = Z_NULL;
        m_z.zfree = Z_NULL;
        m_z.opaque = Z_NULL;
        m_ok = inflateInit(&m_z) == Z_OK;
    }
    ~TLeitorZlib() { inflateEnd(&m_z); }
    // Exactly n bytes, or false (damaged or cut short).
    bool Le(char* destino, qint64 n)
    {
        while (n > 0) {
            if (!m_ok)
                return false;
            // New input is fetched once the previous block is used up, since next_in points into
            // m_entrada and replacing it earlier would lose bytes. After the end of the stream
            // nothing more is fetched.
            if (m_z.avail_in == 0 && !m_fim) {
                m_entrada = m_f.read(kBlocoContainer);
                if (m_entrada.isEmpty())
                    return false;
                m_z.next_in = reinterpret_cast<Bytef*>(m_entrada.data());
                m_z.avail_in = static_cast<uInt>(m_entrada.size());
            }
            const uInt pedaco = static_cast<uInt>(std::min<qint64>(n, kBlocoContainer));
            m_z.next_out = reinterpret_cast<Bytef*>(destino);
            m_z.avail_out = pedaco;
            const int r = inflate(&m_z, Z_NO_FLUSH);
            const qint64 lidos = pedaco - m_z.avail_out;
            destino += lidos;
            n -= lidos;
            // The stream may end exactly with the last byte asked for, which is a success. If
            // bytes are still wanted, here or in a later call, the data is too short.
            if (r == Z_STREAM_END) {
                m_fim = true;
                if (n > 0)
                    return false;
            } else if (r != Z_OK && r != Z_BUF_ERROR) {
                // Z_BUF_ERROR means that no progress was possible this time, not damage, so the
                // loop goes on and refills. Other codes spoil the reader for later calls as well.
                m_ok = false;
            } else if (r == Z_BUF_ERROR && m_z.avail_in == 0 && m_f.atEnd()) {
                return false;
            }
        }
        return true;
    }
    bool LeInt(qint32& v)
    {
        unsigned char b[4];
        if (!Le(reinterpret_cast<char*>(b), 4))
            return false;
        // Lowest byte first: 2C 01 00 00 gives 0x2C + (0x01 << 8) = 44 + 256 = 300. The top byte
        // is made unsigned before its shift so that it cannot overflow a signed int.
        v = static_cast<qint32>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<quint32>(b[3]) << 24));
        return true;
    }
    // size bytes into a file (complete or not at all).
    bool Copia(qint64 size, const QString& destino, QString& erro)
    {
        // Leaving before the commit drops the temporary file and keeps an older destino as it was.
        // A size of 0 makes an empty file. A size of 2,500,000 is copied as two blocks of
        // 1,048,576 and one of 402,848.
        QSaveFile saida(destino);
        if (!saida.open(QIODevice::WriteOnly)) {
            erro = saida.errorString();
            return false;
        }
        QByteArray bloco(kBlocoContainer, Qt::Uninitialized);
        while (size > 0) {
            const qint64 n = std::min<qint64>(size, bloco.size());
            if (!Le(bloco.data(), n)) {
                erro = QStringLiteral("conteúdo danificado ou incompleto");
                return false;
            }
            if (saida.write(bloco.constData(), n) != n) {
                erro = saida.errorString();
                return false;
            }
            size -= n;
        }
        if (!saida.commit()) {
            erro = saida.errorString();
            return false;
        }
        return true;
    }

private:
    QFile& m_f;
    z_stream m_z{};
    QByteArray m_entrada;
    bool m_ok = false;
    bool m_fim = false;
};

// The older backup layout: one zlib stream of a count and the entries.
bool abreBackupAntigo(const QString& sContainer, const QString& pasta, QString& sDescompact, QString& erro)
{
    QFile f(sContainer);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return false;
    }
    TLeitorZlib z(f);
    qint32 qtd = 0;
    // The first number doubles as the recognition test: a file that is not a zlib stream fails in
    // LeInt, and a count outside 1 to 16 is refused before anything is written.
    if (!z.LeInt(qtd) || qtd < 1 || qtd > 16) {
        erro = QStringLiteral("não é um backup do sistema");
        return false;
    }
    QString ultimo;
    for (qint32 i = 0; i < qtd; ++i) {
        qint32 n = 0, tam = 0;
        if (!z.LeInt(n) || n < 0 || n > 4096) {
            erro = QStringLiteral("não é um backup do sistema");
            return false;
        }
        // The stored name is read to move the stream on; it takes no part in choosing the target.
        QByteArray nome(n, '\0');
        char marca = 0;
        if (!z.Le(nome.data(), n) || !z.LeInt(tam) || tam < 0) {
            erro = QStringLiteral("conteúdo danificado ou incompleto");
            return false;
        }
        // The position decides the target: entry 0 is the info file and later ones go to the
        // backup's name. With three entries the third replaces the second, so the last one is what
        // remains.
        ultimo = pasta + QLatin1Char('/') + (i == 0 ? kInfoBck : kBackupFbk);
        // One byte follows the content of each entry and must be consumed, or the next length
        // would be read one byte off. When just this byte is missing, Copia has left no reason,
        // hence the default text below.
        if (!z.Copia(tam, ultimo, erro) || !z.Le(&marca, 1)) {
            if (erro.isEmpty())
                erro = QStringLiteral("conteúdo danificado ou incompleto");
            return false;
        }
    }
    // A count of 1 holds the info file alone. That file has been written by now, but sDescompact
    // stays unset.
    if (qtd < 2) {
        erro = QStringLiteral("o backup não contém o banco de dados");
        return false;
    }
    sDescompact = ultimo;
    return true;
}

} // namespace

// Accepts a bare file name, because callers append it to the target folder: "dados.fbk" passes,
// while "../dados.fbk", "C:dados.fbk" and an empty name do not.
bool NomeDeEntradaValido(const QString& nome)
{
    return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") && !nome.contains(QLatin1Char('/'))
           && !nome.contains(QLatin1Char('\\')) && !nome.contains(QLatin1Char(':')) && !nome.contains(QChar(0));
}

// ---- a container packed while its backup is written ------------------------------------------

struct TContainerEmCurso::Dados {
    // These names are set before the thread starts and are not changed afterwards, so both sides
    // read them without the lock.
    QString container, info, parcial, nome;
    // Guards the progress fields below, from backup to erro. Waiters on cv test those fields again
    // after each wake-up.
    std::mutex m;
    std::condition_variable cv;
    // Completo is reached from Escrevendo alone, while Falhou can replace either state and is
    // final.
    enum class TBackup { Escrevendo, Completo, Falhou } backup = TBackup::Escrevendo;
    int iInfo = 0;          // 0 not yet, 1 written, -1 it will not be
    bool bLido = false;     // the backup read to its end and its file let go
    bool bTerminou = false; // the packing ended
    bool bOk = false;
    QString erro;
    std::thread trabalho;
    // Only the packing thread's from here on.
    zip_error_t zerro;
    QByteArray textoInfo;
    qint64 posInfo = 0;
    QFile arquivo;

    // How long a reader at the end of what is written waits before it looks again, when no
    // word of more comes.
    static constexpr std::chrono::milliseconds kEspera{20};

    // To be called with m held, as the other thread changes the state.
    bool desistiu() const { return backup == TBackup::Falhou; }
    // libzip sees the -1 and then asks the source for the details with ZIP_SOURCE_ERROR, which
    // comum answers from zerro.
    zip_int64_t recusa(int codigo)
    {
        zip_error_set(&zerro, codigo, 0);
        return -1;
    }
    zip_int64_t comum(void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            // Open, read, close, stat, error and free, without seeking: a file that is still
            // growing can be read forwards once.
            return ZIP_SOURCE_SUPPORTS_READABLE;
        case ZIP_SOURCE_STAT: {
            // The sizes are known only at the end: libzip then keeps room for zip64's.
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &zerro);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->mtime = std::time(nullptr);
            st->valid |= ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&zerro, data, len);
        case ZIP_SOURCE_FREE:
            // Nothing to free: the block passed as user data belongs to TContainerEmCurso, which
            // outlives the thread.
            return 0;
        default:
            return recusa(ZIP_ER_OPNOTSUPP);
        }
    }

    static zip_int64_t fonteInfo(void* u, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        Dados& d = *static_cast<Dados*>(u);
        switch (cmd) {
        case ZIP_SOURCE_OPEN: {
            std::unique_lock<std::mutex> l(d.m);
            // Giving up must end this wait too; otherwise a backup abandoned before its info file
            // would leave the thread here and the join would never return.
            d.cv.wait(l, [&] { return d.iInfo != 0 || d.desistiu(); });
            if (d.iInfo != 1)
                return d.recusa(ZIP_ER_OPEN);
            // The file is read without the lock, so that the caller's notices are not held up by
            // the disk.
            l.unlock();
            QFile f(d.info);
            if (!f.open(QIODevice::ReadOnly))
                return d.recusa(ZIP_ER_OPEN);
            d.textoInfo = f.readAll();
            d.posInfo = 0;
            return 0;
        }
        case ZIP_SOURCE_READ: {
            // Once all the text was handed over n is 0, which libzip takes as the end of the
            // entry.
            const qint64 n = std::min<qint64>(qint64(len), d.textoInfo.size() - d.posInfo);
            std::memcpy(data, d.textoInfo.constData() + d.posInfo, size_t(n));
            d.posInfo += n;
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        default:
            return d.comum(data, len, cmd);
        }
    }

    static zip_int64_t fonteBackup(void* u, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        Dados& d = *static_cast<Dados*>(u);
        switch (cmd) {
        case ZIP_SOURCE_OPEN: {
            // The engine makes the file once its service starts.
            d.arquivo.setFileName(d.parcial);
            std::unique_lock<std::mutex> l(d.m);
            // A failure to open is normal until the file exists, so it is tried again about every
            // 20 ms, the lock being free during the wait. It becomes an error once the backup is
            // said to be complete or was given up. Unbuffered reads go to the file itself, which
            // is still growing.
            while (!d.arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
                if (d.desistiu() || d.backup == TBackup::Completo)
                    return d.recusa(ZIP_ER_OPEN);
                d.cv.wait_for(l, kEspera);
            }
            return 0;
        }
        case ZIP_SOURCE_READ:
            // Returning 0 would tell libzip that the entry has ended, but here an empty read may
            // just mean that the writer is behind. So 0 is returned after the backup was declared
            // complete and a further read found nothing. Giving up is noticed when a read comes
            // back empty, not while data is at hand.
            for (;;) {
                const qint64 n = d.arquivo.read(static_cast<char*>(data), qint64(std::min<zip_uint64_t>(len, kBlocoContainer)));
                if (n > 0)
                    return n;
                if (n < 0)
                    return d.recusa(ZIP_ER_READ);
                std::unique_lock<std::mutex> l(d.m);
                if (d.desistiu())
                    return d.recusa(ZIP_ER_READ);
                if (d.backup == TBackup::Completo) {
                    // Whole now: what is left is read to the end before the file is let go.
                    l.unlock();
                    // The last bytes may arrive between the empty read above and the notice of
                    // completion. If 200 bytes came in that gap, this read returns them, and the
                    // next call finds nothing twice and finishes.
                    const qint64 resto = d.arquivo.read(static_cast<char*>(data), qint64(std::min<zip_uint64_t>(len, kBlocoContainer)));
                    if (resto != 0)
                        return resto > 0 ? resto : d.recusa(ZIP_ER_READ);
                    // Closed before bLido is set, because BackupCompleto takes bLido as proof that
                    // the file is no longer held.
                    d.arquivo.close();
                    l.lock();
                    d.bLido = true;
                    d.cv.notify_all();
                    return 0;
                }
                d.cv.wait_for(l, kEspera);
            }
        case ZIP_SOURCE_CLOSE:
            // Reached after errors as well, when the file may still be open; closing it a second
            // time does nothing.
            d.arquivo.close();
            return 0;
        default:
            return d.comum(data, len, cmd);
        }
    }

    // The thread's whole work. Whatever happens, it ends by setting bTerminou, or a caller waiting
    // in BackupCompleto would never wake.
    void empacota()
    {
        zip_error_init(&zerro);
        QString motivo;
        zip_t* z = novoZip(container, motivo);
        if (z) {
            bool bEntradas = true;
            const auto entrada = [&](const QString& sNome, zip_source_callback fonte) {
                zip_source_t* s = zip_source_function(z, fonte, this);
                const zip_int64_t idx = s ? zip_file_add(z, sNome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
                if (idx < 0) {
                    if (s)
                        zip_source_free(s);
                    return false;
                }
                zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, kNivelContainer);
                return true;
            };
            // Without an info file there is no such entry and InfoPronta is not waited for.
            // Otherwise it is added ahead of the backup.
            if (!info.isEmpty())
                bEntradas = entrada(kInfoBck, &Dados::fonteInfo);
            bEntradas = bEntradas && entrada(nome, &Dados::fonteBackup);
            // zip_close calls the sources from this thread, so it lasts as long as the backup is
            // being written. An abandoned backup surfaces here as a failed close, and the discard
            // leaves no new container behind.
            if (!bEntradas || zip_close(z) != 0) {
                motivo = erroZip(z);
                zip_discard(z);
            }
        }
        // Released before bTerminou is announced, so a waiter woken by it finds the file free on
        // the failure paths too.
        arquivo.close();
        zip_error_fini(&zerro);
        std::lock_guard<std::mutex> l(m);
        // An empty reason stands for success, so each failure above has to leave a text in motivo.
        bOk = motivo.isEmpty();
        erro = motivo;
        bTerminou = true;
        cv.notify_all();
    }
};

TContainerEmCurso::TContainerEmCurso(const QString& sContainer, const QString& sInfo, const QString& sParcial,
                                     const QString& sNomeBackup)
    : m(std::make_unique<Dados>())
{
    m->container = sContainer;
    m->info = sInfo;
    m->parcial = sParcial;
    m->nome = sNomeBackup;
    // Started last, when the names are in place. The thread gets the address of the heap block,
    // not of this object.
    m->trabalho = std::thread([d = m.get()] { d->empacota(); });
}

// Without a Conclui the packing is given up and waited for, since destroying a std::thread that is
// still joinable ends the program. After Conclui there is nothing left to do.
TContainerEmCurso::~TContainerEmCurso()
{
    if (m->trabalho.joinable()) {
        Desiste();
        m->trabalho.join();
    }
}

// False makes the info source refuse to open, which fails the whole container, not just that
// entry.
void TContainerEmCurso::InfoPronta(bool bOk)
{
    std::lock_guard<std::mutex> l(m->m);
    m->iInfo = bOk ? 1 : -1;
    m->cv.notify_all();
}

// Changes no state and so takes no lock: a notice that comes too early is lost, but the reader
// looks again after 20 ms anyway.
void TContainerEmCurso::Cresceu()
{
    m->cv.notify_all();
}

// Blocks until the packer has read the backup to its end and closed it, or has stopped, after
// which the caller may move or delete the file. When an info file was named, InfoPronta must have
// its say first: the packer would otherwise wait for it while this call waits for the packer. An
// earlier Desiste is not overridden.
void TContainerEmCurso::BackupCompleto()
{
    std::unique_lock<std::mutex> l(m->m);
    if (m->backup == Dados::TBackup::Escrevendo)
        m->backup = Dados::TBackup::Completo;
    m->cv.notify_all();
    m->cv.wait(l, [&] { return m->bLido || m->bTerminou; });
}

// Returns at once without waiting for the thread; Conclui or the destructor joins it.
void TContainerEmCurso::Desiste()
{
    std::lock_guard<std::mutex> l(m->m);
    m->backup = Dados::TBackup::Falhou;
    m->cv.notify_all();
}

// Call it after BackupCompleto or Desiste, as the join lasts until the packer ends. The join also
// makes bOk and erro readable without the lock. A second call returns the same result, and erro is
// left untouched on success.
bool TContainerEmCurso::Conclui(QString& erro)
{
    if (m->trabalho.joinable())
        m->trabalho.join();
    if (!m->bOk)
        erro = m->erro;
    return m->bOk;
}

// The backup keeps its own file name in the zip. AbreBackupZQV finds it by the ending .FBK, so
// sBackup needs that ending to be restorable.
bool CriaBackupZQV(const QString& sBackup, const QString& sInfo, const QString& sContainer, QString& erro)
{
    return criaZip(sContainer, {{kInfoBck, sInfo}, {QFileInfo(sBackup).fileName(), sBackup}}, erro);
}

bool AbreBackupZQV(const QString& sContainer, const QString& sPasta, QString& sDescompact, QString& erro)
{
    QDir().mkpath(sPasta);
    const QString pasta = QDir(sPasta).absolutePath();
    if (!ehZip(sContainer))
        return abreBackupAntigo(sContainer, pasta, sDescompact, erro);
    int iErro = 0;
    // ZIP_CHECKCONS adds consistency checks on the zip's directory, so that a file cut short is
    // refused before anything is extracted.
    zip_t* z = zip_open(QFile::encodeName(sContainer).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &iErro);
    if (!z) {
        erro = QStringLiteral("arquivo danificado ou incompleto");
        return false;
    }
    // Discarding closes the zip without writing, which suits an archive that is merely read, and
    // covers every return below.
    std::unique_ptr<zip_t, void (*)(zip_t*)> guarda(z, &zip_discard);
    const QList<QString> nomes = nomesZip(z, erro);
    if (nomes.isEmpty()) {
        if (erro.isEmpty())
            erro = QStringLiteral("não é um backup do sistema");
        return false;
    }
    // Found by name in any order and any letter case. Other entries are ignored, and among several
    // .FBK entries the last one counts.
    int info = -1, fbk = -1;
    for (int i = 0; i < nomes.size(); ++i) {
        if (nomes[i].compare(kInfoBck, Qt::CaseInsensitive) == 0)
            info = i;
        else if (nomes[i].endsWith(QLatin1String(".FBK"), Qt::CaseInsensitive))
            fbk = i;
    }
    if (info < 0 || fbk < 0) {
        erro = QStringLiteral("não é um backup do sistema");
        return false;
    }
    // Both files get fixed names in the folder, whatever the backup was called inside the zip.
    const QString destinoInfo = pasta + QLatin1Char('/') + kInfoBck;
    const QString destinoFbk = pasta + QLatin1Char('/') + kBackupFbk;
    // The info file goes first and stays in the folder if the backup then fails; sDescompact is
    // set when both are there.
    if (!extraiEntrada(z, static_cast<zip_uint64_t>(info), destinoInfo, erro)
        || !extraiEntrada(z, static_cast<zip_uint64_t>(fbk), destinoFbk, erro))
        return false;
    sDescompact = destinoFbk;
    return true;
}

// Stores one entry without its folder, which is the form Descompact insists on.
bool Compact(const QString& sOrigem, const QString& sContainer, QString& erro)
{
    return criaZip(sContainer, {{QFileInfo(sOrigem).fileName(), sOrigem}}, erro);
}

bool Descompact(const QString& sContainer, const QString& sPasta, bool bSubstitui, QString& sDescompact, QString& erro)
{
    QDir().mkpath(sPasta);
    const QString pasta = QDir(sPasta).absolutePath();
    if (ehZip(sContainer)) {
        int iErro = 0;
        zip_t* z = zip_open(QFile::encodeName(sContainer).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &iErro);
        if (!z) {
            erro = QStringLiteral("arquivo danificado ou incompleto");
            return false;
        }
        std::unique_ptr<zip_t, void (*)(zip_t*)> guarda(z, &zip_discard);
        const QList<QString> nomes = nomesZip(z, erro);
        // Covers a refused name, for which erro is already filled, as well as an empty zip and one
        // with several entries.
        if (nomes.size() != 1) {
            if (erro.isEmpty())
                erro = QStringLiteral("o arquivo não contém um único arquivo");
            return false;
        }
        const QString alvo = pasta + QLatin1Char('/') + nomes[0];
        // Asked beforehand because the extraction's commit would replace an existing file without
        // a word.
        if (QFileInfo::exists(alvo) && !bSubstitui) {
            erro = QStringLiteral("o arquivo já existe no local escolhido");
            return false;
        }
        if (!extraiEntrada(z, 0, alvo, erro))
            return false;
        sDescompact = alvo;
        return true;
    }
    // The older layout: the name's length, the name, the size, then one zlib stream.
    QFile f(sContainer);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
        return false;
    }
    const QByteArray cab = f.read(4);
    if (cab.size() != 4) {
        erro = QStringLiteral("arquivo danificado ou incompleto");
        return false;
    }
    // The bytes pass through uchar because a plain char may be signed: 0xE9 would become -23 and
    // set all the higher bits of the result.
    const qint32 n = static_cast<qint32>(static_cast<uchar>(cab[0]) | (static_cast<uchar>(cab[1]) << 8)
                                         | (static_cast<uchar>(cab[2]) << 16) | (static_cast<quint32>(static_cast<uchar>(cab[3])) << 24));
    if (n <= 0 || n > 1024) {
        erro = QStringLiteral("não é um arquivo do sistema");
        return false;
    }
    const QString nome = Codificacao::DeWindows1252(f.read(n));
    const QByteArray t = f.read(4);
    // A name cut short is caught here as well, since nothing is then left for the four bytes of
    // the size.
    if (t.size() != 4 || !NomeDeEntradaValido(nome)) {
        erro = t.size() != 4 ? QStringLiteral("arquivo danificado ou incompleto") : QStringLiteral("entrada com caminho no arquivo: ") + nome;
        return false;
    }
    // Unsigned, unlike the sizes inside the older backup layout, so a file of 2 GiB or more is
    // accepted here.
    const quint32 tam = static_cast<uchar>(t[0]) | (static_cast<uchar>(t[1]) << 8) | (static_cast<uchar>(t[2]) << 16)
                        | (static_cast<quint32>(static_cast<uchar>(t[3])) << 24);
    const QString alvo = pasta + QLatin1Char('/') + nome;
    if (QFileInfo::exists(alvo) && !bSubstitui) {
        erro = QStringLiteral("o arquivo já existe no local escolhido");
        return false;
    }
    // The file now stands behind the plain header of 4 + n + 4 bytes: with a name of 9 bytes the
    // zlib stream begins at offset 17.
    TLeitorZlib z(f);
    if (!z.Copia(tam, alvo, erro))
        return false;
    sDescompact = alvo;
    return true;
}

} // namespace Containers
