/*
 * Keeps an order's pictures as rows of the photo database and offers static helpers for file
 * names, decoding and thumbnail layout. The query methods use DBFOTO() directly and do not call
 * Conecta, so the caller connects first. Conta, Lista and Adiciona work on the order given to the
 * constructor, while Foto, Renomeia and Apaga go by the photo key alone. Both readers build their
 * result through fotoDe, and each write runs in its own unit of work.
 */
#include "orders/FotosOs.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

TFotosOs::TFotosOs(TDMPrincipal& principal, int iCodOs) : m_p(principal), m_iCodOs(iCodOs) {}

// Compares the whole normalised text with a fixed list: " PNG" becomes ".png" and is kept, while
// an empty text becomes "." and falls back to ".jpg".
QString TFotosOs::ExtensaoSegura(const QString& sExtensao)
{
    QString e = sExtensao.trimmed().toLower();
    if (!e.startsWith(QLatin1Char('.')))
        e.prepend(QLatin1Char('.'));
    static const QStringList conhecidas = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"),
                                           QStringLiteral(".bmp")};
    return conhecidas.contains(e) ? e : QStringLiteral(".jpg");
}

QString TFotosOs::ExtensaoDoArquivo(const QString& sArquivo)
{
    // suffix() gives the part after the last dot, without the dot: "a.b.PNG" ends as ".png". The
    // file's content is not looked at.
    return ExtensaoSegura(QFileInfo(sArquivo).suffix());
}

bool TFotosOs::Conecta()
{
    if (m_p.ConectaFOTOS() && m_p.DBFOTO().isOpen())
        return true;
    m_p.Mensagens().Aviso(s("Sem conexão com banco de dados de FOTOS."), kAviso);
    return false;
}

int TFotosOs::Conta()
{
    return Sql::Primeiro(m_p.DBFOTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_FOTOS_OS WHERE CM_COD_OS = ?"), {m_iCodOs}).toInt();
}

namespace {
// The photo columns both readers select, in the order fotoDe reads them.
const char* const kSelectFotos = "SELECT CM_COD_FOTO_OS, CM_TITULO, CM_EXTENSAO, CM_FOTO FROM TAB_FOTOS_OS ";

// The values follow the field order of TFoto and the column order of kSelectFotos; change all
// three together. The extension is checked again here, so a row with an unknown one also reads as
// ".jpg".
TFotosOs::TFoto fotoDe(const QSqlQuery& q)
{
    return {q.value(0).toInt(), q.value(1).toString(), TFotosOs::ExtensaoSegura(q.value(2).toString()), q.value(3).toByteArray()};
}
} // namespace

QList<TFotosOs::TFoto> TFotosOs::Lista()
{
    QSqlQuery q = Sql::Consulta(m_p.DBFOTO(),
                                QString::fromLatin1(kSelectFotos) + QStringLiteral("WHERE CM_COD_OS = ? ORDER BY CM_COD_FOTO_OS"),
                                {m_iCodOs});
    // Every photo is loaded with its full bytes, so memory use grows with the order's pictures.
    QList<TFoto> r;
    while (q.next())
        r.append(fotoDe(q));
    return r;
}

std::optional<TFotosOs::TFoto> TFotosOs::Foto(int iCodFoto)
{
    QSqlQuery q = Sql::Consulta(m_p.DBFOTO(), QString::fromLatin1(kSelectFotos) + QStringLiteral("WHERE CM_COD_FOTO_OS = ?"),
                                {iCodFoto});
    if (!q.next())
        return std::nullopt;
    return fotoDe(q);
}

int TFotosOs::Adiciona(const QString& sTitulo, const QString& sArquivo)
{
    QFile f(sArquivo);
    // The file is read before the unit of work starts, so an unreadable file takes no key and
    // touches no row.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray conteudo = f.readAll();
    TUnitOfWork u(m_p.DBFOTO());
    const int chave = m_p.IncrementaFoto(QStringLiteral("TAB_FOTOS_OS"), QStringLiteral("CM_COD_FOTO_OS"));
    // A missing key is reported by exception, unlike the -1 for the file, and leaves before the
    // insert and Confirma.
    if (chave <= 0)
        throw TErroBanco(s("Não foi possível salvar o registro. Tente novamente."));
    ExecutaComando(m_p.DBFOTO(),
                   QStringLiteral("INSERT INTO TAB_FOTOS_OS (CM_COD_FOTO_OS, CM_COD_OS, CM_EXTENSAO, CM_FOTO, CM_TITULO) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {chave, m_iCodOs, ExtensaoDoArquivo(sArquivo), conteudo, sTitulo});
    u.Confirma();
    return chave;
}

void TFotosOs::Renomeia(int iCodFoto, const QString& sTitulo)
{
    TUnitOfWork u(m_p.DBFOTO());
    ExecutaComando(m_p.DBFOTO(), QStringLiteral("UPDATE TAB_FOTOS_OS SET CM_TITULO = ? WHERE CM_COD_FOTO_OS = ?"), {sTitulo, iCodFoto});
    u.Confirma();
}

void TFotosOs::Apaga(int iCodFoto)
{
    TUnitOfWork u(m_p.DBFOTO());
    ExecutaComando(m_p.DBFOTO(), QStringLiteral("DELETE FROM TAB_FOTOS_OS WHERE CM_COD_FOTO_OS = ?"), {iCodFoto});
    u.Confirma();
}

bool TFotosOs::Salva(const TFoto& foto, const QString& sDestino)
{
    QFile f(sDestino);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(foto.conteudo);
        f.close();
    }
    return QFileInfo::exists(sDestino);
}

QString TFotosOs::NomeProposto(const TFoto& foto)
{
    // Key 12 with ".png" gives "FotoOS_12.png".
    return QStringLiteral("FotoOS_") + QString::number(foto.iCodigo) + ExtensaoSegura(foto.sExtensao);
}

QImage TFotosOs::Imagem(const TFoto& foto)
{
    // Decoded from memory: no copy of a customer's picture is left in a folder other stations share.
    return foto.conteudo.isEmpty() ? QImage() : QImage::fromData(foto.conteudo);
}

QRect TFotosOs::Quadro(int j)
{
    // j counts from 0, even numbers on the left. For j = 3: x is 330 and y is 11 + 1 * 216 = 227;
    // the 211 pixel frames leave 5 pixels between rows.
    return {j % 2 == 0 ? 7 : 330, 11 + (j / 2) * 216, 298, 211};
}

int TFotosOs::AlturaPainel(int iFotos)
{
    // Counts full pairs only; the 437 leaves room for one more row, which an odd last photo uses.
    // 4 and 5 photos both give 11 + 216 + 437 = 664, and the third row ends at 654.
    const int pares = iFotos / 2;
    return pares == 0 ? 220 : 11 + (pares - 1) * 216 + 437;
}
