/*
 * Reads, normalises and stores accountant rows, and fills an address from a postal code. A
 * TContador travels as a plain value: Le builds it from a row, the caller changes it, and Salva
 * passes it through Normaliza and writes it, handing the stored form and the key back through the
 * same reference. The readers query the given connection directly, while both writers open a
 * TUnitOfWork and end with Confirma. The column list, the value list, the reading indexes and the
 * UPDATE share one column order, so a new column has to go into all four at the same place.
 */
#include "books/Contador.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace Contador {

namespace {

// Salva also splits this text on a comma plus one blank to get the column names, so each separator
// must keep exactly that form, even where the literal breaks across lines.
const QString kColunas = QStringLiteral(
    "CM_NOME, CM_CPF, CM_CRC, CM_CNPJ, CM_CEP, CM_END, CM_NUM_END, CM_CMPL, CM_BAI, CM_TEL, CM_FAX, CM_EMAIL, "
    "CM_COD_MUN, CM_CID, CM_USAR, CM_DATA_INI, CM_DATA_FIM, CM_OBS");

// A null QString becomes a typed SQL NULL, while an empty but non-null one stays an empty string.
// A new record's sUsar, which starts null, is therefore stored as NULL, and Lista reads that as
// not marked.
QVariant textoOuNulo(const QString& s)
{
    return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

QVariantList valores(const TContador& c)
{
    return {c.sNome, c.sCpf, c.sCrc, c.sCnpj, c.sCep, c.sEnd, c.sNum, c.sCmpl, c.sBai, c.sTel, c.sFax, c.sEmail,
            textoOuNulo(c.sCodMun), textoOuNulo(c.sCid), textoOuNulo(c.sUsar), c.dIni, c.dFim, c.sObs};
}

QString digitos(const QString& s)
{
    QString r;
    for (QChar ch : s)
        if (ch.isDigit())
            r += ch;
    return r;
}

} // namespace

QList<TLinhaLista> Lista(const QSqlDatabase& db)
{
    QList<TLinhaLista> r;
    QSqlQuery q = Sql::Consulta(db, QStringLiteral(
        "SELECT CM_COD_CONTADOR, CM_NOME, CM_USAR FROM TAB_CAD_CONTADOR ORDER BY CM_COD_CONTADOR"));
    while (q.next())
        r << TLinhaLista{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString().trimmed() == QLatin1String("S")};
    return r;
}

bool Le(const QSqlDatabase& db, int iCodigo, TContador& c)
{
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT ") + kColunas +
                                        QStringLiteral(" FROM TAB_CAD_CONTADOR WHERE CM_COD_CONTADOR = ?"), {iCodigo});
    // With no such row the caller's c keeps its old content, since it is reset only after this
    // test.
    if (!q.next())
        return false;
    c = TContador();
    c.iCodigo = iCodigo;
    // These 15 pointers follow kColunas, so result columns 0 to 14 land in them; the two dates are
    // 15 and 16, the notes 17.
    QString* t[] = {&c.sNome, &c.sCpf, &c.sCrc, &c.sCnpj, &c.sCep, &c.sEnd, &c.sNum, &c.sCmpl, &c.sBai,
                    &c.sTel, &c.sFax, &c.sEmail, &c.sCodMun, &c.sCid, &c.sUsar};
    for (int i = 0; i < 15; ++i)
        *t[i] = q.value(i).toString();
    c.dIni = q.value(15).toDate();
    c.dFim = q.value(16).toDate();
    c.sObs = q.value(17).toString();
    return true;
}

int MaiorCodigo(const QSqlDatabase& db)
{
    return Sql::Primeiro(db, QStringLiteral("SELECT COALESCE(MAX(CM_COD_CONTADOR), 0) FROM TAB_CAD_CONTADOR")).toInt();
}

TContador Normaliza(const TContador& c)
{
    TContador r = c;
    for (QString* s : {&r.sNome, &r.sCrc, &r.sEnd, &r.sNum, &r.sCmpl, &r.sBai, &r.sFax, &r.sCid})
        *s = s->toUpper();
    r.sEmail = r.sEmail.toLower();
    // A masked "123.456.789-09" becomes "12345678909", and an untouched mask, which holds just its
    // punctuation, becomes an empty string.
    r.sCpf = digitos(r.sCpf);
    // The office's CNPJ as the registers keep one: an alphanumeric one in capitals.
    r.sCnpj = Texto::LimpaCnpj(r.sCnpj.trimmed());
    r.sCep = digitos(r.sCep);
    r.sObs = r.sObs.left(254);
    return r;
}

int Salva(TDMPrincipal& p, TContador& c, QString* sErro)
{
    c = Normaliza(c);
    const QSqlDatabase db = p.DBAUTO();
    TUnitOfWork uow(db);
    if (c.iCodigo <= 0) {
        QVariantMap m;
        const QStringList cols = kColunas.split(QStringLiteral(", "));
        const QVariantList v = valores(c);
        // Names and values are paired by index here, so a value out of order would go silently
        // into another column.
        for (int i = 0; i < cols.size(); ++i)
            m.insert(cols[i], v[i]);
        const int k = p.InsereLinhaIncrementa(QStringLiteral("TAB_CAD_CONTADOR"), QStringLiteral("CM_COD_CONTADOR"), m, sErro);
        // A failed insert leaves before Confirma and before c gets a key, so the record still
        // counts as new.
        if (k < 0)
            return -1;
        c.iCodigo = k;
    } else {
        QVariantList v = valores(c);
        // The key goes last, as the 19th value, because the WHERE placeholder follows the 18
        // columns.
        v << c.iCodigo;
        Sql::Consulta(db, QStringLiteral(
            "UPDATE TAB_CAD_CONTADOR SET CM_NOME = ?, CM_CPF = ?, CM_CRC = ?, CM_CNPJ = ?, CM_CEP = ?, CM_END = ?, "
            "CM_NUM_END = ?, CM_CMPL = ?, CM_BAI = ?, CM_TEL = ?, CM_FAX = ?, CM_EMAIL = ?, CM_COD_MUN = ?, CM_CID = ?, "
            "CM_USAR = ?, CM_DATA_INI = ?, CM_DATA_FIM = ?, CM_OBS = ? WHERE CM_COD_CONTADOR = ?"), v);
    }
    uow.Confirma();
    return c.iCodigo;
}

void MarcaUsar(const QSqlDatabase& db, int iCodigo, bool bUsar)
{
    TUnitOfWork uow(db);
    const QString s = QStringLiteral("S"), n = QStringLiteral("N");
    if (bUsar)
        Sql::Consulta(db, QStringLiteral("UPDATE TAB_CAD_CONTADOR SET CM_USAR = CASE WHEN CM_COD_CONTADOR = ? THEN ? ELSE ? END"),
                      {iCodigo, s, n});
    else
        Sql::Consulta(db, QStringLiteral("UPDATE TAB_CAD_CONTADOR SET CM_USAR = ? WHERE CM_COD_CONTADOR = ?"), {n, iCodigo});
    uow.Confirma();
}

QString RuaSemTipo(TDMPrincipal& p, const QString& sRua)
{
    const QString semTipo = p.LimpaTipoLogradouro(sRua).trimmed();
    return semTipo.isEmpty() ? sRua.trimmed().toUpper() : semTipo;
}

bool PesquisaCep(TDMPrincipal& p, IMensagens& msg, TContador& c)
{
    if (digitos(c.sCep).isEmpty()) {
        msg.Aviso(QStringLiteral("Nenhum CEP informado."), kAviso);
        return false;
    }
    // Nothing in c has changed up to the end of the lookup, so a refusal here or a postal code not
    // found leaves the record whole.
    if ((!c.sEnd.trimmed().isEmpty() || !c.sBai.trimmed().isEmpty()) &&
        !msg.Pergunta(QStringLiteral("As informações existentes (Logradouro, Bairro e Municipio) serão substituídas.\n"
                                     "Deseja continuar?"),
                      kPergunta))
        return false;
    const std::optional<TEnderecoCEP> achado = p.PesquisaCEP(c.sCep.trimmed());
    if (!achado) {
        p.AvisaCEPNaoLocalizado();
        return false;
    }
    c.sBai = achado->sBairro.toUpper();
    if (const std::optional<TMunicipio> mun = p.DevolveCodMunIBGE(achado->sCidade, achado->sUF)) {
        c.sCid = mun->nome;
        c.sCodMun = mun->ibge;
    } else {
        c.sCid = achado->sCidade;
    }
    c.sEnd = RuaSemTipo(p, achado->sRua);
    return true;
}

} // namespace Contador
