/*
 * Turns the free-text vehicles of the older database into codes of make, model, version and
 * attributes, and builds the four migration steps that use them. A TMigraVeiculos object looks
 * names up or creates them, leaving codes and names in its members for the step to write out. The
 * shipped-table step reads a text file in batches and keeps no marks. The other three steps walk
 * their rows through MarcasMigracao::PorDocumento. Order matters: models already known decide how
 * later texts are split, and the quotes read the codes the customers step wrote.
 */
#include "maintenance/MigraVeiculos.h"

#include "context/DMPrincipal.h"
#include "customers/AtributosVeiculo.h"
#include "customers/AtuTabelaVeiculos.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "maintenance/MigraFinanc.h"
#include "online/FonteVeiculos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <exception>

namespace {
// Used by both DevolveModelo and TemModelo, so sModSel has the same form whichever of them set it.
constexpr int kTamModelo = 100;
constexpr int kTamAtributo = 20;
// Positions in AtributosVeiculo::Tipos(): the order must follow that list, or one attribute would
// be searched and inserted in another's table.
enum { kCor, kMotor, kCombustivel, kCambio };
} // namespace

// m_tabela is given *m_fonte, so m_fonte must be declared before it in the class: members are
// built in declaration order, whatever the order written here.
TMigraVeiculos::TMigraVeiculos(TDMPrincipal& principal)
    : m_p(principal), m_fonte(CriaFonteVeiculosMariaDB()), m_tabela(std::make_unique<TAtuTabelaVeiculos>(principal, *m_fonte))
{
}

TMigraVeiculos::~TMigraVeiculos() = default;

// Clears the names only, not the iCod codes. A customer row skips the lookup of its blank
// attributes yet writes every name, so without this it would receive the previous row's colour or
// engine.
void TMigraVeiculos::LimpaSelecao()
{
    for (QString* s : {&sMontadSel, &sModSel, &sVerSel, &sCorSel, &sCombSel, &sMotorSel, &sTransSel})
        s->clear();
}

// sMontadSel takes the normalized name computed here, not one read back from the table; the model
// and version lookups work the same way.
int TMigraVeiculos::DevolveMontadora(const QString& sNome)
{
    sMontadSel = TAtuTabelaVeiculos::NomeLocal(sNome, 50);
    return m_tabela->DevolveMontadora(sNome);
}

int TMigraVeiculos::DevolveModelo(const QString& sNome, int iMontadora)
{
    sModSel = TAtuTabelaVeiculos::NomeLocal(sNome, kTamModelo);
    return m_tabela->DevolveModelo(sNome, iMontadora);
}

int TMigraVeiculos::DevolveVersao(const QString& sNome, int iModelo, int iMontadora)
{
    sVerSel = TAtuTabelaVeiculos::NomeLocal(sNome, 150);
    // Only the recorded name changes: the call below still gets sNome as it came. The quotes step
    // later treats PADRAO as no version at all.
    if (sVerSel.isEmpty())
        sVerSel = QStringLiteral("PADRAO");
    return m_tabela->DevolveVersao(sNome, iModelo, iMontadora);
}

// Finds the attribute by its normalized name or inserts it, and records that name in sSel either
// way. Table and column names cannot be bound, so they come from the definition; the name itself
// is bound. Callers handle blank text beforehand, since an empty name would be inserted like any
// other.
int TMigraVeiculos::devolveAtributo(int iTipo, const QString& sNome, QString& sSel)
{
    const TDefAtributoVeiculo& d = AtributosVeiculo::Tipos().at(iTipo);
    const QString nome = TAtuTabelaVeiculos::NomeLocal(sNome, kTamAtributo);
    // With duplicate names the lowest key wins, so repeated runs settle on the same row.
    const QVariant k = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(d.sChave, d.sTabela, d.sNome),
                                     {nome});
    sSel = nome;
    if (k.isValid())
        return k.toInt();
    return TAtuTabelaVeiculos::InsereComChave(m_p, d.sTabela, d.sChave,
                                              QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:CHAVE, :NOME)").arg(d.sTabela, d.sChave, d.sNome),
                                              {{QStringLiteral("NOME"), nome}});
}

int TMigraVeiculos::DevolveCor(const QString& sNome)
{
    return devolveAtributo(kCor, sNome, sCorSel);
}

int TMigraVeiculos::DevolveMotor(const QString& sNome)
{
    return devolveAtributo(kMotor, sNome, sMotorSel);
}

int TMigraVeiculos::DevolveCombustivel(const QString& sNome)
{
    return devolveAtributo(kCombustivel, sNome, sCombSel);
}

int TMigraVeiculos::DevolveCambio(const QString& sNome)
{
    return devolveAtributo(kCambio, sNome, sTransSel);
}

// Search only: it gives -1 when the make has no such model and leaves sModSel alone, so the failed
// tries of AjustaVeiculo leave nothing behind.
int TMigraVeiculos::TemModelo(const QString& sNome, int iMontadora)
{
    const QString nome = TAtuTabelaVeiculos::NomeLocal(sNome, kTamModelo);
    const QVariant k = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_MODELO FROM TAB_MODELO_VEICULO WHERE CM_COD_MONTADORA = ? "
                                                    "AND CM_MODELO = ? ORDER BY CM_COD_MODELO"),
                                     {iMontadora, nome});
    if (!k.isValid())
        return -1;
    sModSel = nome;
    return k.toInt();
}

// Splits a free text into model and version by the models the make already has, leaving the result
// in the iCod codes and the selection names. For "UNO MILLE FIRE": if UNO is known, the version is
// "MILLE FIRE"; if only "UNO MILLE" is known, it is "FIRE"; if neither is, the whole text becomes
// a new model with no version.
void TMigraVeiculos::AjustaVeiculo(const QString& sVeiculo, const QString& sMontadora)
{
    // simplified() reduces runs of blanks to one space, so that split and section below agree on
    // where each word starts.
    QString t = TAtuTabelaVeiculos::NomeLocal(sVeiculo, 1000).simplified();
    QString m = TAtuTabelaVeiculos::NomeLocal(sMontadora, 1000);
    if (m.isEmpty())
        m = QStringLiteral("NAO DEFINIDA");
    if (t.isEmpty())
        t = QStringLiteral("NAO DEFINIDO");
    // The make comes first because models are searched within it.
    iCodMontad = DevolveMontadora(m);
    // -1 stands for no version found in this text; without the reset, the previous document's
    // version would stay.
    iCodVersao = -1;
    sVerSel.clear();
    const QStringList palavras = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);

    // The whole text is a model.
    iCodModelo = TemModelo(t, iCodMontad);
    // Trying the whole text first keeps a known model of several words from being split when its
    // first word is also a model.
    if (iCodModelo >= 0)
        return;
    // Its first word is a model: the rest is the version.
    if (palavras.size() > 1) {
        // One word is tried before two: where both UNO and "UNO MILLE" are models, a longer text
        // goes to UNO.
        iCodModelo = TemModelo(palavras.first(), iCodMontad);
        if (iCodModelo >= 0) {
            const QString resto = t.section(QLatin1Char(' '), 1).trimmed();
            if (!resto.isEmpty())
                iCodVersao = DevolveVersao(resto, iCodModelo, iCodMontad);
            return;
        }
    }
    // A single word is a model of its own.
    if (palavras.size() == 1) {
        // The return for a single word is also what makes palavras.at(1) below valid; an empty
        // text was replaced above, so there is always at least one word.
        iCodModelo = DevolveModelo(t, iCodMontad);
        return;
    }
    // Its first two words are a model: words 3 to 6 are the version.
    iCodModelo = TemModelo(palavras.at(0) + QLatin1Char(' ') + palavras.at(1), iCodMontad);
    if (iCodModelo >= 0) {
        // mid gives fewer words when fewer remain; a seventh word and those after it stay out of
        // the version.
        const QString versao = palavras.mid(2, 4).join(QLatin1Char(' ')).trimmed();
        if (!versao.isEmpty())
            iCodVersao = DevolveVersao(versao, iCodModelo, iCodMontad);
        return;
    }
    // No known model matched, so iCodVersao is still -1 here and callers must accept that.
    iCodModelo = DevolveModelo(t, iCodMontad);
}

// Registers the combination under the model's "NAO DEFINIDA" version when there is none. iVersao
// is a copy, so the caller's iCodVersao stays -1.
void TMigraVeiculos::CadastraVeiculo(const QString& sTipo, int iMontadora, int iVersao, int iModelo)
{
    if (iVersao == -1) {
        // DevolveVersao overwrites sVerSel; putting it back lets the customer's row be written
        // with an empty version name rather than the placeholder.
        const QString guarda = sVerSel;
        iVersao = DevolveVersao(QStringLiteral("NAO DEFINIDA"), iModelo, iMontadora);
        sVerSel = guarda;
    }
    m_tabela->CadastraVeiculo(sTipo, iMontadora, iVersao, iModelo);
}

// Inserts the product's application unless one with the same eleven values exists, so two older
// vehicles that resolve to the same codes give one row. The parameters do not follow the column
// order: attributes come before version, model and make, and the two years stand apart.
void TMigraVeiculos::CriaAplicacao(int iProduto, int iAnoDe, int iCor, int iCambio, int iComb, int iMotor, int iVersao,
                                   int iModelo, int iMontadora, int iAnoAte)
{
    // Must keep the order of the conditions in the query. The -1 for CM_COD_SV is repeated in the
    // INSERT; were the two to differ, the search would never find the rows made here.
    const QVariantList v{iProduto, -1, iMontadora, iModelo, iVersao, iMotor, iComb, iCambio, iCor, iAnoDe, iAnoAte};
    if (Sql::Primeiro(m_p.DBAUTO(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_EST = ? AND CM_COD_SV = ? AND "
                                     "CM_COD_MONTADORA = ? AND CM_COD_MODELO = ? AND CM_COD_VERSAO = ? AND CM_COD_MOTOR = ? AND "
                                     "CM_COD_COMBUSTIVEL = ? AND CM_COD_TRANSMISSAO = ? AND CM_COD_COR = ? AND CM_ANO_DE = ? AND "
                                     "CM_ANO_ATE = ?"),
                      v)
            .toInt()
        > 0)
        return;
    TAtuTabelaVeiculos::InsereComChave(
        m_p, QStringLiteral("TAB_APLICACAO"), QStringLiteral("CM_COD_APLICACAO"),
        QStringLiteral("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_SV, CM_COD_MONTADORA, CM_COD_MODELO, "
                       "CM_COD_VERSAO, CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_COD_TRANSMISSAO, CM_COD_COR, CM_ANO_DE, CM_ANO_ATE) "
                       "VALUES (:CHAVE, :EST, -1, :MON, :MOD, :VER, :MOT, :COMB, :TRANS, :COR, :DE, :ATE)"),
        {{QStringLiteral("EST"), iProduto},
         {QStringLiteral("MON"), iMontadora},
         {QStringLiteral("MOD"), iModelo},
         {QStringLiteral("VER"), iVersao},
         {QStringLiteral("MOT"), iMotor},
         {QStringLiteral("COMB"), iComb},
         {QStringLiteral("TRANS"), iCambio},
         {QStringLiteral("COR"), iCor},
         {QStringLiteral("DE"), iAnoDe},
         {QStringLiteral("ATE"), iAnoAte}});
}

// Positions count from 1, and one outside the line gives an empty text: position 4 of "A;B;C" is
// empty. Empty fields keep their place, and every semicolon separates, quoted or not.
QString TMigraVeiculos::PegaCSV(int iPos, const QString& sLinha)
{
    const QStringList campos = sLinha.split(QLatin1Char(';'));
    return (iPos >= 1 && iPos <= campos.size()) ? campos.at(iPos - 1) : QString();
}

// The manufacture year serves only when the model year is blank; a model year that is not a number
// gives false without trying the other. On false iAno is left untouched.
bool TMigraVeiculos::AnoModelo(const QString& sAnoMod, const QString& sAnoFab, int& iAno)
{
    const QString t = sAnoMod.trimmed().isEmpty() ? sAnoFab.trimmed() : sAnoMod.trimmed();
    bool ok = false;
    const int y = t.toInt(&ok);
    if (!ok)
        return false;
    // Years from 1926 to 2998 stay as they are. Short ones turn at 45: "12" gives 2012, "44" gives
    // 2044 and "98" gives 1998.
    iAno = (y >= 1926 && y <= 2998) ? y : (y < 45 ? y + 2000 : y + 1900);
    return true;
}

// Three outcomes: a known code gives its name (" aut " gives AUTOMATICA), a blank one gives an
// empty name with bConhecido true, and an unknown one an empty name with bConhecido false.
QString TMigraVeiculos::NomeCambio(const QString& sCodigo, bool& bConhecido)
{
    bConhecido = true;
    static const QList<std::pair<QString, QString>> t{
        {QStringLiteral("MAN"), QStringLiteral("MANUAL")},     {QStringLiteral("AUT"), QStringLiteral("AUTOMATICA")},
        {QStringLiteral("TIP"), QStringLiteral("TIPTRONIC")},  {QStringLiteral("CVT"), QStringLiteral("CVT")},
        {QStringLiteral("DUA"), QStringLiteral("DUALOGIC")},   {QStringLiteral("IMO"), QStringLiteral("IMOTION")},
        {QStringLiteral("ESY"), QStringLiteral("EASYTRONIC")}};
    const QString c = sCodigo.trimmed().toUpper();
    if (c.isEmpty())
        return QString();
    for (const auto& [cod, nome] : t)
        if (cod == c)
            return nome;
    bConhecido = false;
    return QString();
}

namespace MigraVeiculos {

// The names of the three document steps are stored with their marks: changing one would make all
// its documents pending again.
const QString kPassoTabela = QStringLiteral("VEI_TABELA");
const QString kPassoClientes = QStringLiteral("VEI_CLIENTES");
const QString kPassoAplicacoes = QStringLiteral("VEI_APLICACOES");
const QString kPassoOrcamentos = QStringLiteral("VEI_ORCAMENTOS");

QString ArquivoTabela()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ARQMANUT.TXT"));
}

namespace {

const QString kOrcamentos = QStringLiteral("SELECT CM_COD_OS CHAVE FROM TAB_CAD_OS WHERE CM_TIP = 'OC' AND CM_TIP_ORC = 'AVU'");

// Resolves one customer vehicle and writes codes and names back to the same row. A row no longer
// there counts as moved, so it is marked and not offered again.
MarcasMigracao::TResultadoDoc clienteVeiculo(TMigraVeiculos& m, TDMPrincipal& p, int k)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), QStringLiteral("SELECT * FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {k});
    if (!q.next())
        return MarcasMigracao::TResultadoDoc::Movido();
    // The record holds its own copy of the values, so the query can be closed before the lookups
    // and the update.
    const QSqlRecord r = q.record();
    q.finish();
    const auto c = [&r](const char* n) { return r.value(QLatin1String(n)).toString(); };
    m.LimpaSelecao();
    m.AjustaVeiculo(c("CM_VEC"), c("CM_FAB_VEC"));
    // Blank text gives -1 and leaves the name empty, instead of creating an attribute without a
    // name.
    const int iCor = c("CM_COR_VEC").trimmed().isEmpty() ? -1 : m.DevolveCor(c("CM_COR_VEC"));
    const int iMotor = c("CM_MTR_VEC").trimmed().isEmpty() ? -1 : m.DevolveMotor(c("CM_MTR_VEC"));
    const int iComb = c("CM_CMB").trimmed().isEmpty() ? -1 : m.DevolveCombustivel(c("CM_CMB"));
    // Starts from the code the row already has, null included; an unknown abbreviation keeps it
    // and only adds a notice for the log.
    QVariant iCambio = r.value(QStringLiteral("CM_COD_TRANSMISSAO"));
    bool bConhecido = true;
    const QString sCambio = TMigraVeiculos::NomeCambio(c("CM_CAM_BIO"), bConhecido);
    QString aviso;
    // Blank must be tested first: NomeCambio reports it as known with an empty name, which the
    // last branch would insert as a transmission.
    if (c("CM_CAM_BIO").trimmed().isEmpty())
        iCambio = -1;
    else if (!bConhecido)
        aviso = QStringLiteral("câmbio desconhecido \"%1\"").arg(c("CM_CAM_BIO").trimmed());
    else
        iCambio = m.DevolveCambio(sCambio);
    // When neither year field can be read, the row keeps the model year it had.
    QVariant ano = r.value(QStringLiteral("CM_ANO_MODELO"));
    int iAno = 0;
    if (TMigraVeiculos::AnoModelo(c("CM_ANO_MOD"), c("CM_ANO_FAB"), iAno))
        ano = iAno;
    m.CadastraVeiculo(QStringLiteral("CUSTOM"), m.iCodMontad, m.iCodVersao, m.iCodModelo);
    // Overwrites the colour, fuel and engine texts read above with their normalized names, so all
    // reading must be done by now.
    Sql::Consulta(p.DBAUTO(),
                  QStringLiteral("UPDATE TAB_CTR_CLI_VEC SET CM_COD_MONTADORA = ?, CM_COD_MODELO = ?, CM_COD_VERSAO = ?, "
                                 "CM_COD_COR = ?, CM_COD_MOTOR = ?, CM_COD_COMBUSTIVEL = ?, CM_COD_TRANSMISSAO = ?, "
                                 "CM_ANO_MODELO = ?, CM_MONTADORA = ?, CM_MODELO = ?, CM_VERSAO = ?, CM_COR_VEC = ?, CM_CMB = ?, "
                                 "CM_MTR_VEC = ?, CM_TRANSMISSAO = ? WHERE CM_COD_CTR = ?"),
                  {m.iCodMontad, m.iCodModelo, m.iCodVersao, iCor, iMotor, iComb, iCambio, ano, m.sMontadSel, m.sModSel,
                   m.sVerSel, m.sCorSel, m.sCombSel, m.sMotorSel, m.sTransSel, k});
    MarcasMigracao::TResultadoDoc res;
    res.sAviso = aviso;
    return res;
}

// Turns one older product-to-vehicle link into an application. The LEFT JOIN still returns the
// link when its vehicle is gone, which tells a link left with a reason from one that no longer
// exists.
MarcasMigracao::TResultadoDoc aplicacao(TMigraVeiculos& m, TDMPrincipal& p, int k)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                QStringLiteral("SELECT P.CM_COD_EST, P.CM_COD_VEC, V.CM_VEC, V.CM_MON_TAD, V.CM_COD_VEC EXISTE "
                                               "FROM TAB_VEC_PROD P LEFT JOIN TAB_CAD_VEC V ON V.CM_COD_VEC = P.CM_COD_VEC "
                                               "WHERE P.CM_COD_CTR_PROD = ?"),
                                {k});
    if (!q.next())
        return MarcasMigracao::TResultadoDoc::Movido();
    if (q.value(4).isNull())
        return MarcasMigracao::TResultadoDoc::Deixado(QStringLiteral("veículo %1 não encontrado").arg(q.value(1).toInt()));
    const int iProduto = q.value(0).toInt();
    const QString sVec = q.value(2).toString(), sMon = q.value(3).toString();
    q.finish();
    // No LimpaSelecao is needed here: only the codes are used, and AjustaVeiculo sets all three
    // anew.
    m.AjustaVeiculo(sVec, sMon);
    // The query gives just vehicle and make, so the attributes go in as -1 and both years as 0.
    m.CriaAplicacao(iProduto, 0, -1, -1, -1, -1, m.iCodVersao, m.iCodModelo, m.iCodMontad, 0);
    return MarcasMigracao::TResultadoDoc::Movido();
}

// Copies the vehicle linked to a quote into the quote's own text fields, taking the lowest
// CM_COD_CTR if there are several. Model and version names come through the codes, so the
// customers step must have run. A quote without a vehicle is marked with nothing written.
MarcasMigracao::TResultadoDoc orcamento(TDMPrincipal& p, int k)
{
    QSqlQuery q = Sql::Consulta(
        p.DBAUTO(),
        QStringLiteral("SELECT FIRST 1 C.CM_PLC_VEC, C.CM_ANO_MODELO, C.CM_COR_VEC, C.CM_MTR_VEC, C.CM_MONTADORA, C.CM_CMB, "
                       "M.CM_MODELO, V.CM_VERSAO FROM TAB_CTR_CLI_VEC C "
                       "LEFT JOIN TAB_MODELO_VEICULO M ON M.CM_COD_MODELO = C.CM_COD_MODELO "
                       "LEFT JOIN TAB_VERSAO_VEICULO V ON V.CM_COD_VERSAO = C.CM_COD_VERSAO "
                       "WHERE C.CM_NUM_ORC = ? ORDER BY C.CM_COD_CTR"),
        {k});
    if (!q.next())
        return MarcasMigracao::TResultadoDoc::Movido();
    QString versao = q.value(7).toString().trimmed();
    // Placeholder versions are kept out of the text: model UNO with PADRAO gives "UNO", while
    // "MILLE FIRE" gives "UNO MILLE FIRE".
    if (versao == QLatin1String("PADRAO"))
        versao.clear();
    versao.remove(QStringLiteral("NAO DEFINIDA"));
    const QString sVec = (q.value(6).toString().trimmed() + QLatin1Char(' ') + versao).trimmed();
    const QString sAno = q.value(1).isNull() ? QStringLiteral("0") : q.value(1).toString();
    // Copies the values out before the query is closed, in the order of the update's columns with
    // the key last.
    const QVariantList v{sVec.left(50), q.value(0), sAno, q.value(2), q.value(3), q.value(4), q.value(5), k};
    q.finish();
    Sql::Consulta(p.DBAUTO(),
                  QStringLiteral("UPDATE TAB_CAD_OS SET CM_VEC = ?, CM_PLC_VEC = ?, CM_ANO_VEC = ?, CM_COR_VEC = ?, CM_MTR_VEC = ?, "
                                 "CM_FAB_VEC = ?, CM_CMB_VEC = ? WHERE CM_COD_OS = ?"),
                  v);
    return MarcasMigracao::TResultadoDoc::Movido();
}

// Builds a step whose pending test and walk share one name and one key query, so both see the same
// documents. The lambdas capture by value because they run after this function has returned.
TPassoMigracao passoDocs(const QString& nome, const QString& sql, const QString& legenda,
                         std::function<MarcasMigracao::TResultadoDoc(TMigraVeiculos&, TDMPrincipal&, int)> trabalho)
{
    TPassoMigracao ps;
    ps.sNome = nome;
    ps.precisa = [nome, sql](TDMPrincipal& p) { return MarcasMigracao::HaPendentes(p, nome, sql); };
    ps.executa = [nome, sql, legenda, trabalho](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
        try {
            // One resolver serves the whole walk, so its members carry over from one document to
            // the next. Building it inside the try turns a failure there into erro too.
            TMigraVeiculos m(p);
            // Committed on its own before PorDocumento starts its transactions. A later run finds
            // both names and inserts nothing.
            if (nome == kPassoClientes) {
                // The two transmissions every database offers.
                TUnitOfWork u(p.DBAUTO());
                m.DevolveCambio(QStringLiteral("MANUAL"));
                m.DevolveCambio(QStringLiteral("AUTOMATICA"));
                u.Confirma();
            }
            return MarcasMigracao::PorDocumento(p, nome, sql, legenda, pr,
                                                [&m, &p, trabalho](int k) { return trabalho(m, p, k); }, erro);
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return false;
        }
    };
    return ps;
}

} // namespace
} // namespace MigraVeiculos

// The shipped table goes first, so that its models are there when AjustaVeiculo splits the texts
// of customers and products; the quotes go last because they read what the customers step wrote.
TPassosMigracao PassosMigracaoVeiculos()
{
    using namespace MigraVeiculos;
    TPassosMigracao passos;

    // The shipped table, when the installation has the file: found or made line by line.
    TPassoMigracao tabela;
    tabela.sNome = kPassoTabela;
    // No mark is consulted: while the file is there the step is due, and a new run goes through
    // every line again.
    tabela.precisa = [](TDMPrincipal&) { return QFile::exists(ArquivoTabela()); };
    tabela.executa = [](TDMPrincipal& p, const TProgressoMigracao& pr, QString& erro) {
        QFile f(ArquivoTabela());
        if (!f.exists())
            return true; // the vehicle table came with the database's own scripts
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            erro = QStringLiteral("Não foi possível ler ") + f.fileName();
            return false;
        }
        // All lines are read before any is imported, so that the progress has its total.
        QStringList linhas;
        QTextStream in(&f);
        while (!in.atEnd()) {
            const QString l = in.readLine();
            if (!l.trimmed().isEmpty())
                linhas << l;
        }
        const int total = static_cast<int>(linhas.size());
        if (pr.defineMaximo)
            pr.defineMaximo(total);
        try {
            TMigraVeiculos m(p);
            // Both loops advance the same i: 1200 lines make batches of 500, 500 and 200. A
            // failure ends the step, but the batches already confirmed stay.
            for (int i = 0; i < total;) {
                TUnitOfWork u(p.DBAUTO());
                const int fim = std::min(total, i + 500);
                for (; i < fim; ++i) {
                    const QString& l = linhas.at(i);
                    // Each lookup needs the code from the one before. The fields are type, make,
                    // model and version, and a line with fewer of them yields empty texts.
                    const int mon = m.DevolveMontadora(TMigraVeiculos::PegaCSV(2, l));
                    const int mod = m.DevolveModelo(TMigraVeiculos::PegaCSV(3, l), mon);
                    const int ver = m.DevolveVersao(TMigraVeiculos::PegaCSV(4, l), mod, mon);
                    m.CadastraVeiculo(TMigraVeiculos::PegaCSV(1, l).trimmed().toUpper(), mon, ver, mod);
                }
                u.Confirma();
                // Told after the commit, so i counts lines already stored; the names are those of
                // the batch's last line. Each progress function may be unset.
                if (pr.informa)
                    pr.informa(QStringLiteral("Importando %1 de %2 [%3][%4][%5]")
                                   .arg(i)
                                   .arg(total)
                                   .arg(m.sMontadSel, m.sModSel, m.sVerSel));
                if (pr.avanca)
                    pr.avanca(i);
            }
            return true;
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
            return false;
        }
    };
    passos.push_back(tabela);
    passos.push_back(passoDocs(kPassoClientes, QStringLiteral("SELECT CM_COD_CTR CHAVE FROM TAB_CTR_CLI_VEC"),
                               QStringLiteral("Atualizando veículos dos clientes ("), clienteVeiculo));
    passos.push_back(passoDocs(kPassoAplicacoes, QStringLiteral("SELECT CM_COD_CTR_PROD CHAVE FROM TAB_VEC_PROD"),
                               QStringLiteral("Atualizando aplicações ("), aplicacao));
    // The lambda only fits orcamento to the common signature, as it needs no resolver.
    passos.push_back(passoDocs(kPassoOrcamentos, kOrcamentos, QStringLiteral("Atualizando orçamentos de não clientes ("),
                               [](TMigraVeiculos&, TDMPrincipal& p, int k) { return orcamento(p, k); }));
    return passos;
}
