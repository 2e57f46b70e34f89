/*
 * Turns the stored layout of a paper invoice into lines of text and sends them to the printer, and
 * keeps that layout in the database. An edited field passes Recusa, then SalvaCampo sets its
 * derived columns and writes it. AtualizaDados stores computed values as the last value of the
 * manual fields, and Monta later reads them from there. Printing runs proximoNumero, Monta and
 * envia in that order, so the number is committed before any line is built. The column catalogue
 * cached in m_colunas decides which database columns a field may name and how their values become
 * text.
 */
#include "orders/ModeloNFS.h"

#include "context/DMPrincipal.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "ui/PrintGNRDialog.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSqlRecord>

#include <algorithm>

namespace {

const char* const kSv = "SV";
const char* const kDt = "DT";
const char* const kManual = "MANUAL";

// Reads by position, so the indexes 0 to 10 must follow the column order of kSelCampos. The last
// value is the one text kept untrimmed.
TModeloNFS::TCampo leCampo(const QSqlQuery& q)
{
    TModeloNFS::TCampo c;
    c.iCod = q.value(0).toInt();
    c.sDescricao = q.value(1).toString().trimmed();
    c.bManual = q.value(2).toString().trimmed() == QLatin1String("S");
    c.sTabela = q.value(3).toString().trimmed();
    c.sCampo = q.value(4).toString().trimmed();
    c.iLinha = q.value(5).toInt();
    c.iColuna = q.value(6).toInt();
    c.iMaxCol = q.value(7).toInt();
    c.sTipo = q.value(8).toString().trimmed();
    c.sUltVal = q.value(9).toString();
    c.sPreenchimento = q.value(10).toString().trimmed();
    return c;
}

// Ends in a blank because callers append their WHERE directly. A column added here needs its index
// in leCampo.
const QString kSelCampos = QStringLiteral(
    "SELECT CM_COD_ITE_MOD, CM_DES_CRI, CM_MAN_UAL, CM_TAB_ELA, CM_NOM_CMP, CM_LIN_NHA, CM_COL_UNA, CM_MAX_COL, "
    "CM_TIP_ITE, CM_ULT_VAL, CM_PRE_NCH_AUTO FROM TAB_ITE_MOD_NFS ");

// Exact match against the source list, without trimming, so callers pass a trimmed name. "MANUAL"
// is in that list but has no table behind it, hence the second test.
bool ehFonteBanco(const QString& sTabela)
{
    for (const TModeloNFS::TFonte& f : TModeloNFS::Fontes())
        if (sTabela == QLatin1String(f.sTabela))
            return sTabela != QLatin1String(kManual);
    return false;
}

} // namespace

TModeloNFS::TModeloNFS(TDMPrincipal& principal) : m_p(principal) {}

const QList<TModeloNFS::TFonte>& TModeloNFS::Fontes()
{
    static const QList<TFonte> l = {{"CADASTRO DA EMPRESA", "TAB_CAD_AUT"},
                                    {"ORDEM DE SV", "TAB_CAD_OS"},
                                    {"CADASTRO DO CLIENTE", "TAB_CAD_CLI"},
                                    {"SERVIÇOS DA OS", "TAB_SVC_OS"},
                                    {"MANUAL", "MANUAL"}};
    return l;
}

// The empty result doubles as the test for an unknown source in Recusa.
QString TModeloNFS::RotuloFonte(const QString& sTabela)
{
    for (const TFonte& f : Fontes())
        if (sTabela.trimmed() == QLatin1String(f.sTabela))
            return QString::fromUtf8(f.sRotulo);
    return QString();
}

// These texts are stored as they are and compared literally in AtualizaDados and Monta, so a new
// automatic kind needs its own branch there.
QStringList TModeloNFS::Preenchimentos()
{
    return {s("MANUAL"), s("DATA"), s("NUMERO"), s("ALIQUOTA ISS"), s("VALOR ISS")};
}

// The MERGE has no branch for a matching row, so an existing model keeps its settings. A new one
// starts at number 0, which makes its first print take 1.
void TModeloNFS::GaranteModelo()
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // Two stations opening the register for the first time make one row.
    ExecutaComando(db,
                   s("MERGE INTO TAB_CAD_MOD_NFS m USING RDB$DATABASE ON m.CM_COD_MOD = ? WHEN NOT MATCHED THEN "
                     "INSERT (CM_COD_MOD, CM_NOM_MOD, CM_QTD_LIN_SV, CM_NUM_NF, CM_ALQ_ISS) VALUES (?, 'MODELO', 10, 0, 0)"),
                   {kModelo, kModelo});
    u.Confirma();
}

// Without a row the defaults of TModelo come back: 10 service lines, number 0 and -1 as the number
// read.
TModeloNFS::TModelo TModeloNFS::LeModelo()
{
    TModelo m;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_NOM_MOD, CM_QTD_LIN_SV, CM_NUM_NF, CM_ALQ_ISS FROM TAB_CAD_MOD_NFS WHERE CM_COD_MOD = ?"),
                                {kModelo});
    if (q.next()) {
        m.sNome = q.value(0).toString().trimmed();
        m.iQtdLinSv = q.value(1).toInt();
        m.iNumNF = q.value(2).toInt();
        m.iNumNFLido = m.iNumNF;
        m.dAlqIss = q.value(3).toDouble();
    }
    return m;
}

void TModeloNFS::GravaModelo(const TModelo& m)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    ExecutaComando(db, s("UPDATE TAB_CAD_MOD_NFS SET CM_NOM_MOD = ?, CM_QTD_LIN_SV = ?, CM_ALQ_ISS = ? WHERE CM_COD_MOD = ?"),
                   {m.sNome.left(40), m.iQtdLinSv, m.dAlqIss, kModelo});
    // Example: the editor read 120 and two prints then took 121 and 122. Saving with 120 untouched
    // leaves 122 in place, while typing 200 writes it and the next print takes 201.
    if (m.iNumNF != m.iNumNFLido)
        ExecutaComando(db, s("UPDATE TAB_CAD_MOD_NFS SET CM_NUM_NF = ? WHERE CM_COD_MOD = ?"), {m.iNumNF, kModelo});
    u.Confirma();
}

QList<TModeloNFS::TCampo> TModeloNFS::Campos(bool bSoManuais)
{
    QList<TCampo> l;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                kSelCampos + s("WHERE CM_COD_MOD = ? %1 ORDER BY CM_LIN_NHA, CM_COL_UNA, CM_COD_ITE_MOD")
                                                 .arg(bSoManuais ? s("AND CM_MAN_UAL = 'S'") : QString()),
                                {kModelo});
    while (q.next())
        l.append(leCampo(q));
    return l;
}

// An unknown key gives a default field with key -1, which SalvaCampo would treat as a new one.
TModeloNFS::TCampo TModeloNFS::LeCampo(int iCod)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), kSelCampos + s("WHERE CM_COD_ITE_MOD = ?"), {iCod});
    return q.next() ? leCampo(q) : TCampo();
}

QList<TModeloNFS::TColuna> TModeloNFS::colunas(const QString& sTabela)
{
    // The catalogue is read once per table for the life of this object (a window, a print run).
    const auto it = m_colunas.constFind(sTabela);
    if (it != m_colunas.constEnd())
        return *it;
    QList<TColuna> l;
    // Keeps names outside the source list away from the catalogue. This matters because ValorCampo
    // puts the table name into its SQL text, where it cannot be a bound parameter.
    if (!ehFonteBanco(sTabela))
        return l;
    // The catalogue pads its names with blanks, so TRIM is needed for the comparisons with stored
    // field names to match.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SCALE, 0), "
                                  "COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(F.RDB$FIELD_SUB_TYPE, 0) "
                                  "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                  "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"),
                                {sTabela});
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt()});
    m_colunas.insert(sTabela, l);
    return l;
}

QStringList TModeloNFS::ColunasDaTabela(const QString& sTabela)
{
    QStringList l;
    for (const TColuna& c : colunas(sTabela))
        l.append(c.sNome);
    return l;
}

QString TModeloNFS::DescricaoColuna(const QString& sCampo)
{
    return Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_DES_CRI FROM TAB_CMPS_BD WHERE TRIM(CM_NOM_CMP) = ? ORDER BY CM_COD_CMP"),
                         {sCampo.trimmed()})
        .toString()
        .trimmed();
}

// The source is checked first because the later tests and messages depend on it. The first failure
// found is the one returned.
QString TModeloNFS::Recusa(const TCampo& c)
{
    const QString sTabela = c.sTabela.trimmed();
    if (RotuloFonte(sTabela).isEmpty())
        return s("Selecione a tabela do campo.");
    if (sTabela != QLatin1String(kManual) && !ColunasDaTabela(sTabela).contains(c.sCampo.trimmed()))
        return s("Selecione o campo da tabela %1.").arg(RotuloFonte(sTabela));
    if (sTabela == QLatin1String(kManual) && !Preenchimentos().contains(c.sPreenchimento.trimmed()))
        return s("Selecione o preenchimento do campo manual.");
    if (c.iLinha < 1)
        return s("Informe a linha do campo (1 ou mais).");
    // The column counts the characters before the field, so it runs from 0 to 79. Column and width
    // are checked separately: column 70 with width 20 is accepted, and Monta cuts the line at 80,
    // leaving the first 10 characters.
    if (c.iColuna < 0 || c.iColuna >= kLarguraLinha)
        return s("Informe a coluna do campo (de 0 a %1).").arg(kLarguraLinha - 1);
    if (c.iMaxCol < 1 || c.iMaxCol > kLarguraLinha)
        return s("Informe o máximo de colunas do campo (de 1 a %1).").arg(kLarguraLinha);
    return QString();
}

int TModeloNFS::SalvaCampo(TCampo c)
{
    if (!Recusa(c).isEmpty())
        return -1;
    c.sTabela = c.sTabela.trimmed();
    // The type follows from the source alone. Monta recognises the service block by it, so it must
    // be set again whenever the source changes.
    c.sTipo = c.sTabela == QLatin1String("TAB_SVC_OS") ? s(kSv) : s(kDt);
    // A manual field keeps the description typed for it but loses any column name left from an
    // earlier database source.
    if (c.sTabela == QLatin1String(kManual)) {
        c.bManual = true;
        c.sCampo.clear();
    } else {
        // A database field takes its description from the catalogue, whatever the caller sent, and
        // its filling goes back to "MANUAL" so that an old choice such as "NUMERO" does not stay
        // stored.
        c.bManual = false;
        c.sDescricao = DescricaoColuna(c.sCampo);
        c.sPreenchimento = s(kManual);
    }
    // These ten values are shared by both statements and must keep the order of their columns. The
    // update adds the key at the end for its WHERE; the insert puts the model key in front.
    const QVariantList v = {c.sDescricao.left(100), c.bManual ? s("S") : s("N"), c.sTabela, c.sCampo.trimmed(), c.iLinha,
                            c.iColuna, c.iMaxCol, c.sTipo, c.sUltVal.left(255), c.sPreenchimento};
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    int iCod = c.iCod;
    // A positive key updates that row; 0 or less inserts, and the database supplies the key
    // through RETURNING.
    if (iCod > 0) {
        QVariantList w = v;
        w.append(iCod);
        ExecutaComando(db,
                       s("UPDATE TAB_ITE_MOD_NFS SET CM_DES_CRI = ?, CM_MAN_UAL = ?, CM_TAB_ELA = ?, CM_NOM_CMP = ?, CM_LIN_NHA = ?, "
                         "CM_COL_UNA = ?, CM_MAX_COL = ?, CM_TIP_ITE = ?, CM_ULT_VAL = ?, CM_PRE_NCH_AUTO = ? WHERE CM_COD_ITE_MOD = ?"),
                       w);
    } else {
        QVariantList w = {kModelo};
        w.append(v);
        iCod = Sql::Primeiro(db,
                             s("INSERT INTO TAB_ITE_MOD_NFS (CM_COD_MOD, CM_DES_CRI, CM_MAN_UAL, CM_TAB_ELA, CM_NOM_CMP, CM_LIN_NHA, "
                               "CM_COL_UNA, CM_MAX_COL, CM_TIP_ITE, CM_ULT_VAL, CM_PRE_NCH_AUTO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                               "RETURNING CM_COD_ITE_MOD"),
                             w)
                   .toInt();
    }
    u.Confirma();
    return iCod;
}

void TModeloNFS::GravaPosicao(int iCod, int iLinha, int iColuna, int iMaxCol)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    ExecutaComando(db, s("UPDATE TAB_ITE_MOD_NFS SET CM_LIN_NHA = ?, CM_COL_UNA = ?, CM_MAX_COL = ? WHERE CM_COD_ITE_MOD = ?"),
                   {iLinha, iColuna, iMaxCol, iCod});
    u.Confirma();
}

void TModeloNFS::ExcluiCampo(int iCod)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    ExecutaComando(db, s("DELETE FROM TAB_ITE_MOD_NFS WHERE CM_COD_ITE_MOD = ?"), {iCod});
    u.Confirma();
}

// Shares its column with the automatic values: AtualizaDados later overwrites what is stored here
// unless the field's filling is "MANUAL".
void TModeloNFS::GravaValorManual(int iCod, const QString& sValor)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    ExecutaComando(db, s("UPDATE TAB_ITE_MOD_NFS SET CM_ULT_VAL = ? WHERE CM_COD_ITE_MOD = ?"), {sValor.left(255), iCod});
    u.Confirma();
}

void TModeloNFS::AtualizaDados(int iCodOs, const QDate& hoje)
{
    const TModelo m = LeModelo();
    double dAlq = m.dAlqIss;
    double dIss = 0;
    // The tax is a percentage of the order's service total: 250.00 at 5 gives 12.50. With a rate
    // of zero or less the order is not read, and both rate and tax are filled as zero.
    if (dAlq > 0)
        dIss = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_VAL_SVS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs}).toDouble() * dAlq / 100;
    else
        dAlq = 0;
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // Fields filled by hand reach the final continue and keep the value typed for them.
    for (const TCampo& c : Campos(true)) {
        QString sValor;
        if (c.sPreenchimento == QLatin1String("DATA"))
            sValor = hoje.toString(s("dd/MM/yyyy"));
        else if (c.sPreenchimento == QLatin1String("NUMERO"))
            sValor = QString::number(m.iNumNF + 1);
        else if (c.sPreenchimento == QLatin1String("ALIQUOTA ISS"))
            sValor = Texto::FormatFloat(s("#,##0.00"), dAlq);
        else if (c.sPreenchimento == QLatin1String("VALOR ISS"))
            sValor = Texto::FormatFloat(s("#,##0.00"), dIss);
        else
            continue;
        ExecutaComando(db, s("UPDATE TAB_ITE_MOD_NFS SET CM_ULT_VAL = ? WHERE CM_COD_ITE_MOD = ?"), {sValor, c.iCod});
    }
    u.Confirma();
}

namespace {

// The text of a column by its declared type; the types the paper form does not print are empty.
QString textoDoTipo(int iTipo, int iSubTipo, const QVariant& v)
{
    if (v.isNull())
        return QString();
    switch (iTipo) {
    case 37: // VARCHAR
        return v.toString();
    case 7:
    case 8:
    case 16:
        // Subtypes 1 and 2 mark NUMERIC and DECIMAL columns, which the database stores as scaled
        // integers. They print with two decimals whatever their declared scale.
        if (iSubTipo == 1 || iSubTipo == 2)
            return Texto::FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
        // Of the plain integers only type 8 has a text; types 7 and 16 come out empty here.
        return iTipo == 8 ? QString::number(v.toLongLong()) : QString();
    case 12:
        // Date columns print year first, unlike the "DATA" filling, which AtualizaDados writes as
        // day/month/year.
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case 13:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case 35:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return QString();
    }
}

} // namespace

// Runs one query for one field, while Monta takes its values from whole rows. Both use
// textoDoTipo, so the same column reads the same in either. A column not in the catalogue, or a
// missing row, gives an empty text.
QString TModeloNFS::ValorCampo(const QString& sTabela, const QString& sCampo, int iCodOs, int iCodCli, int iCodSos)
{
    const QString sTab = sTabela.trimmed();
    const QString sCol = sCampo.trimmed();
    for (const TColuna& c : colunas(sTab)) {
        if (c.sNome != sCol)
            continue;
        // The column is one the catalogue lists for a source table: safe to name, quoted.
        const QString sel = s("SELECT \"%1\" FROM %2 ").arg(c.sNome, sTab);
        QSqlQuery q;
        // The company has no key among the parameters, so the row with the lowest CM_COD_AUT
        // stands for it, as in Monta.
        if (sTab == QLatin1String("TAB_CAD_AUT"))
            q = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 \"%1\" FROM TAB_CAD_AUT ORDER BY CM_COD_AUT").arg(c.sNome));
        else if (sTab == QLatin1String("TAB_CAD_OS"))
            q = Sql::Consulta(m_p.DBAUTO(), sel + s("WHERE CM_COD_OS = ?"), {iCodOs});
        else if (sTab == QLatin1String("TAB_CAD_CLI"))
            q = Sql::Consulta(m_p.DBAUTO(), sel + s("WHERE CM_COD_CLI = ?"), {iCodCli});
        else
            q = Sql::Consulta(m_p.DBAUTO(), sel + s("WHERE CM_COD_OS = ? AND CM_COD_SOS = ?"), {iCodOs, iCodSos});
        return q.next() ? textoDoTipo(c.iTipo, c.iSubTipo, q.value(0)) : QString();
    }
    return QString();
}

void TModeloNFS::ImprimeDado(QString& sLinha, const QString& sTexto, int iCol, int iTam)
{
    // Finds where the text really ends, since an earlier field may have been padded to its width.
    // With 5 letters in a field 20 wide and iCol 10, the line is cut to 5 and padded to 10, so the
    // new field starts in the unused blanks. If the text already reaches iCol, nothing is cut and
    // the field goes after the whole line, padding included.
    int iFim = static_cast<int>(sLinha.size());
    while (iFim > 0 && sLinha.at(iFim - 1) == QLatin1Char(' '))
        --iFim;
    if (iFim < iCol) {
        sLinha.truncate(iFim);
        sLinha += QString(iCol - iFim, QLatin1Char(' '));
    }
    sLinha += Texto::TrataTexto(Texto::RemoveAcento(sTexto), false, false, false, iTam);
}

int TModeloNFS::proximoNumero()
{
    QSqlDatabase db = m_p.DBAUTO();
    // Each attempt has its own unit of work, which ends with the lambda, before GaranteModelo
    // opens another on the same connection.
    const auto toma = [&] {
        TUnitOfWork u(db);
        // Raising and reading the number in one statement leaves no gap in which another station
        // could read the same value. A null counter counts as 0; a null result means that the
        // model row does not exist.
        const QVariant v = Sql::Primeiro(db, s("UPDATE TAB_CAD_MOD_NFS SET CM_NUM_NF = COALESCE(CM_NUM_NF, 0) + 1 WHERE CM_COD_MOD = ? "
                                               "RETURNING CM_NUM_NF"),
                                         {kModelo});
        u.Confirma();
        return v;
    };
    QVariant v = toma();
    // A shop that prints before it ever opened the register gets the empty model first.
    if (v.isNull()) {
        GaranteModelo();
        v = toma();
    }
    return v.toInt();
}

TModeloNFS::TImpressao TModeloNFS::Monta(int iCodOs, int iCodCli, int iNumero)
{
    TImpressao r;
    r.iNumero = iNumero;
    const TModelo m = LeModelo();
    // At least 1, because the line loop below advances by this amount after a service block and
    // would never end with 0.
    r.iCabem = qMax(1, m.iQtdLinSv);
    const QList<TCampo> campos = Campos();

    // Each source row read once, with its columns' types.
    struct TFonteLida {
        QList<TColuna> colunas;
        QHash<QString, int> indice;
    };
    QHash<QString, TFonteLida> tipos;
    // Fills the entry of a table on first use and returns a reference into the hash. A later
    // insertion may move the entries, so the reference must not be kept across another call.
    const auto tiposDe = [&](const QString& sTab) -> TFonteLida& {
        auto it = tipos.find(sTab);
        if (it == tipos.end()) {
            TFonteLida f;
            f.colunas = colunas(sTab);
            for (int i = 0; i < f.colunas.size(); ++i)
                f.indice.insert(f.colunas.at(i).sNome, i);
            it = tipos.insert(sTab, f);
        }
        return *it;
    };
    // No row gives an empty record, which prints as blanks through the check in valor.
    const auto leLinha = [&](const QString& sql, const QVariantList& v) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
        return q.next() ? q.record() : QSqlRecord();
    };
    QHash<QString, QSqlRecord> linhas;
    linhas.insert(s("TAB_CAD_AUT"), leLinha(s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"), {}));
    linhas.insert(s("TAB_CAD_OS"), leLinha(s("SELECT * FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs}));
    linhas.insert(s("TAB_CAD_CLI"), leLinha(s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}));
    QList<QSqlRecord> servicos;
    {
        // This order decides which services are printed when the block is too short for all of
        // them.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT * FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"), {iCodOs});
        while (q.next())
            servicos.append(q.record());
    }
    // Counts every service, including those that will not fit, so that Cortado can compare it with
    // the size of the block.
    r.iServicos = static_cast<int>(servicos.size());

    const auto valor = [&](const TCampo& c, const QSqlRecord* servico) -> QString {
        if (c.sTabela == QLatin1String(kManual)) {
            // The number this print took, not the one filled before it (another station may have
            // printed since).
            if (c.sPreenchimento == QLatin1String("NUMERO"))
                return QString::number(iNumero);
            return c.sUltVal;
        }
        TFonteLida& f = tiposDe(c.sTabela);
        const auto it = f.indice.constFind(c.sCampo);
        if (it == f.indice.constEnd())
            return QString();
        // A service column needs the service of the current row, and outside the block there is
        // none, so it prints blank. The other sources use the rows read above.
        const QSqlRecord* reg = nullptr;
        if (c.sTabela == QLatin1String("TAB_SVC_OS"))
            reg = servico;
        else if (linhas.contains(c.sTabela))
            reg = &linhas[c.sTabela];
        if (!reg || reg->isEmpty())
            return QString();
        const TColuna& col = f.colunas.at(*it);
        return textoDoTipo(col.iTipo, col.iSubTipo, reg->value(col.sNome));
    };

    int iUltima = 0;
    QMap<int, QList<TCampo>> porLinha;
    for (const TCampo& c : campos) {
        iUltima = qMax(iUltima, c.iLinha);
        porLinha[c.iLinha].append(c);
    }
    // ImprimeDado only appends, so fields must arrive from left to right. The stable sort keeps
    // the key order of Campos for fields at the same column.
    for (auto& l : porLinha)
        std::stable_sort(l.begin(), l.end(), [](const TCampo& a, const TCampo& b) { return a.iColuna < b.iColuna; });

    int iLinha = 1;
    while (iLinha <= iUltima) {
        const QList<TCampo> doLinha = porLinha.value(iLinha);
        // One service field makes the whole model line a block, and the other fields on that line
        // are then repeated beside each service.
        const bool bServico = std::any_of(doLinha.begin(), doLinha.end(), [](const TCampo& c) { return c.sTipo == QLatin1String(kSv); });
        // A model line without fields also passes here and adds an empty line, which keeps the
        // following ones at their height on the form.
        if (!bServico) {
            QString sLinha;
            for (const TCampo& c : doLinha)
                ImprimeDado(sLinha, valor(c, nullptr), c.iColuna, c.iMaxCol);
            r.linhas.append(sLinha.left(kLarguraLinha));
            ++iLinha;
            continue;
        }
        for (int i = 0; i < r.iCabem; ++i) {
            QString sLinha;
            // Rows past the last service stay wholly blank, including the fields on that line that
            // are not service columns.
            if (i < servicos.size())
                for (const TCampo& c : doLinha)
                    ImprimeDado(sLinha, valor(c, &servicos.at(i)), c.iColuna, c.iMaxCol);
            r.linhas.append(sLinha.left(kLarguraLinha));
        }
        iLinha += r.iCabem;
    }
    return r;
}

void TModeloNFS::envia(TPrintGNRDialog& imp, const QStringList& linhas)
{
    imp.BeginDOC();
    imp.Reset();
    imp.setNegrito(false);
    imp.setCompress(false);
    // An empty string still sends its CR and LF, so blank lines take up their place on the paper.
    for (const QString& l : linhas) {
        imp.AddString(l, 1);
        imp.WriteStr();
        imp.CR();
        imp.LF();
    }
    imp.PulaPagina();
    imp.EndDoc();
}

TModeloNFS::TImpressao TModeloNFS::Imprime(TPrintGNRDialog& imp, int iCodOs, int iCodCli)
{
    // The number is taken before Monta reads the model, so on a shop's first print the row already
    // exists by then. Printing the same order again takes a new number.
    const TImpressao r = Monta(iCodOs, iCodCli, proximoNumero());
    envia(imp, r.linhas);
    return r;
}

QStringList TModeloNFS::LinhasGuia()
{
    QStringList l;
    QString sDezenas, sUnidades;
    // Builds a two-line ruler read from top to bottom: position 47 shows 4 above 7. Positions
    // count from 1 while a field's column counts from 0, so a field at column 9 starts under
    // position 10.
    for (int p = 1; p <= kLarguraLinha; ++p) {
        sDezenas += QChar(QLatin1Char('0' + (p / 10) % 10));
        sUnidades += QChar(QLatin1Char('0' + p % 10));
    }
    l << sDezenas << sUnidades;
    // Starts at 3 because the ruler fills the first two lines, so each printed number is that of
    // its own line on the sheet.
    for (int i = 3; i <= kLinhasGuia; ++i)
        l << QString::number(i);
    return l;
}

void TModeloNFS::ImprimeLinhasGuia(TPrintGNRDialog& imp) { envia(imp, LinhasGuia()); }

QString TModeloNFS::AvisoServicosCortados(int iServicos, int iCabem)
{
    // The second argument fills both places marked %2. The text does not test whether services
    // were cut; that is what Cortado tells.
    return s("A OS possui %1 serviços, mas o modelo de NFS comporta apenas %2 linhas de serviço.\n"
             "Somente os %2 primeiros serviços foram impressos.")
        .arg(iServicos)
        .arg(iCabem);
}
