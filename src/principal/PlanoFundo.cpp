/*
 * Reads and writes the single background row of TAB_PLANO_FUNDO and converts its stored font and
 * alignment texts to and from Qt's types. Abre reads the first row and, when there is none,
 * inserts the defaults of TDados and reads again, so the caller gets usable data either way. Grava
 * updates the row whose code came with that data, so the struct passed to it should start from
 * what Abre returned. Database errors travel as TErroBanco; Abre swallows the one raised by its
 * own insert.
 */
#include "principal/PlanoFundo.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>
#include <QVariant>

namespace PlanoFundo {

namespace {

// lePlanoFundo reads these by position (0 to 10), so a column added or moved here changes the
// indexes there.
const char* const kColunasPlanoFundo = "CM_COD_PLANO_FUNDO, CM_TEXTO, CM_TXT_ALIGN, CM_TXT_FONT, CM_TXT_COR, CM_MODELO, CM_COR_FUNDO,"
                             " CM_IMG_PROPOR, CM_IMG_CENTER, CM_IMG_STRECH, CM_IMAGEM";

void executaPlanoFundo(QSqlQuery& q)
{
    if (!q.exec())
        throw TErroBanco(q.lastError());
}

// Returns false on an empty table and leaves d as it was; a failed query throws instead.
bool lePlanoFundo(TDMPrincipal& p, TDados& d)
{
    QSqlQuery q(p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT FIRST 1 %1 FROM TAB_PLANO_FUNDO ORDER BY CM_COD_PLANO_FUNDO").arg(QLatin1String(kColunasPlanoFundo)));
    executaPlanoFundo(q);
    if (!q.next())
        return false;
    const auto sn = [&q](int i) { return q.value(i).toString() == QLatin1String("S"); };
    d.iCodigo = q.value(0).toInt();
    d.sTexto = q.value(1).toString();
    d.sAlinhamento = q.value(2).toString();
    d.sFonte = q.value(3).toString();
    d.sCorTexto = q.value(4).toString();
    // A NULL model becomes 4, the same default as in TDados, where a plain toInt() would give 0,
    // which is none of the five models.
    d.iModelo = q.value(5).isNull() ? 4 : q.value(5).toInt();
    d.sCorFundo = q.value(6).toString();
    d.bProporcional = sn(7);
    d.bCentralizado = sn(8);
    d.bEsticado = sn(9);
    d.imagem = q.value(10).toByteArray();
    return true;
}

} // namespace

TDados Abre(TDMPrincipal& principal)
{
    TDados d;
    if (lePlanoFundo(principal, d))
        return d;
    {
        // The inner block ends this unit of work before the row is read again below.
        TUnitOfWork uow(principal.DBAUTO());
        QSqlQuery q(principal.DBAUTO());
        // RDB$DATABASE has exactly one row, so the SELECT yields one set of values, or none when
        // the table already has a row. The casts give the parameters a type, which Firebird cannot
        // infer in a select list.
        q.prepare(QStringLiteral("INSERT INTO TAB_PLANO_FUNDO (CM_COD_PLANO_FUNDO, CM_MODELO, CM_TEXTO, CM_TXT_FONT, CM_TXT_COR,"
                                 " CM_TXT_ALIGN) SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS VARCHAR(500)), CAST(? AS VARCHAR(60)),"
                                 " CAST(? AS VARCHAR(50)), CAST(? AS VARCHAR(20)) FROM RDB$DATABASE WHERE NOT EXISTS"
                                 " (SELECT 1 FROM TAB_PLANO_FUNDO)"));
        for (const QVariant& v : {QVariant(d.iCodigo), QVariant(d.iModelo), QVariant(d.sTexto), QVariant(d.sFonte),
                                  QVariant(d.sCorTexto), QVariant(d.sAlinhamento)})
            q.addBindValue(v);
        try {
            executaPlanoFundo(q);
            uow.Confirma();
        } catch (const TErroBanco&) {
            // Another station made it first: its row is read below.
        }
    }
    TDados lido;
    // If the row still cannot be found, the defaults are returned.
    return lePlanoFundo(principal, lido) ? lido : d;
}

void Grava(TDMPrincipal& principal, const TDados& d)
{
    TUnitOfWork uow(principal.DBAUTO());
    QSqlQuery q(principal.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_PLANO_FUNDO SET CM_TEXTO = ?, CM_TXT_ALIGN = ?, CM_TXT_FONT = ?, CM_TXT_COR = ?,"
                             " CM_MODELO = ?, CM_COR_FUNDO = ?, CM_IMG_PROPOR = ?, CM_IMG_CENTER = ?, CM_IMG_STRECH = ?,"
                             " CM_IMAGEM = ? WHERE CM_COD_PLANO_FUNDO = ?"));
    const auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    // Cut to the 500 characters that the insert in Abre casts this column to; the font is cut to
    // 60 likewise.
    q.addBindValue(d.sTexto.left(500));
    q.addBindValue(d.sAlinhamento);
    q.addBindValue(d.sFonte.left(60));
    q.addBindValue(d.sCorTexto);
    q.addBindValue(d.iModelo);
    q.addBindValue(d.sCorFundo);
    q.addBindValue(sn(d.bProporcional));
    q.addBindValue(sn(d.bCentralizado));
    q.addBindValue(sn(d.bEsticado));
    // No picture is stored as a NULL of byte array type, not as an empty blob.
    q.addBindValue(d.imagem.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(d.imagem));
    q.addBindValue(d.iCodigo);
    executaPlanoFundo(q);
    uow.Confirma();
}

QFont Fonte(const QString& sFonte)
{
    QFont f;
    TDMPrincipal::TextoParaFonte(sFonte, f);
    return f;
}

QString TextoFonte(const QFont& f)
{
    QString nome = f.family();
    QFont semVirgula = f;
    semVirgula.setFamily(nome.remove(QLatin1Char(',')));
    return TDMPrincipal::FonteParaTexto(semVirgula);
}

Qt::Alignment Alinhamento(const QString& sAlinhamento, bool* bConhecido)
{
    Qt::Alignment a;
    if (sAlinhamento == QLatin1String("taCenter"))
        a = Qt::AlignHCenter;
    else if (sAlinhamento == QLatin1String("taLeftJustify"))
        a = Qt::AlignLeft;
    else if (sAlinhamento == QLatin1String("taRightJustify"))
        a = Qt::AlignRight;
    // An empty alignment marks an unknown name, so the caller can keep its current one.
    if (bConhecido)
        *bConhecido = a != Qt::Alignment();
    return a;
}

QString NomeAlinhamento(Qt::Alignment a)
{
    if (a & Qt::AlignLeft)
        return QStringLiteral("taLeftJustify");
    if (a & Qt::AlignRight)
        return QStringLiteral("taRightJustify");
    // Anything neither left nor right, an empty alignment included, is stored as centred.
    return QStringLiteral("taCenter");
}

QString ArquivoSaida()
{
    return Instalacao::Arquivo(QStringLiteral("IMG_FUNDO.BMP"));
}

} // namespace PlanoFundo
