/*
 * Fills report layouts with parameters and hands them to the preview or the PDF writer. Imprimir
 * and GerarPDF both go through TRelatorio::Emite, which receives the class's own prepara as the
 * filling step and the output as a second step. The prints of one job start with
 * parametrosDaFicha, which loads the record and its related rows, and then read those parameters
 * back to compose their extra texts, so that call has to come first. The period list and the
 * verification list fill themselves without it. Database errors caught while filling end up in
 * m_erro, and prepara returns false.
 */
#include "services/GnvImpressoes.h"

#include "access/Cabecalho.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "services/Gnv.h"
#include "services/ListVerifc.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// Turns a column value into printed text. Null gives an empty text, a date and time keeps only its
// day, and anything that is not a date type is trimmed, so a column of blanks counts as empty in
// the tests below.
QString textoImpGnv(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(s("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(s("dd/MM/yyyy"));
    return v.toString().trimmed();
}

// The phone columns in that order, the filled ones joined with " / "; the placeholder with none.
QString telefonesImpGnv(const QVariantMap& cli, const QStringList& colunas, const QString& sVazio)
{
    // Empty columns are skipped before joining, so no stray separator appears: "A", "" and "B"
    // give "A / B".
    QStringList r;
    for (const QString& c : colunas) {
        const QString t = textoImpGnv(cli.value(c));
        if (!t.isEmpty())
            r << t;
    }
    return r.isEmpty() ? sVazio : r.join(s(" / "));
}

// The dash stays even when a side is empty: "V1" with nothing gives "V1-", and two empty texts
// give "-".
QString juntaImpGnv(const QString& a, const QString& b)
{
    return a + s("-") + b;
}

// The company is the row with the lowest CM_COD_AUT. Keys are put in upper case so lookups such as
// "CM_RAZ_SOC" match whatever case the driver reports. An empty table gives an empty map, and the
// company's parameters are then empty or not defined.
QVariantMap empresaImpGnv(TDMPrincipal& p)
{
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    QVariantMap r;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toUpper(), q.value(i));
    }
    return r;
}

} // namespace

bool TImpGnv::Imprimir(QWidget* pai)
{
    // The lambda calls prepara virtually, so each derived print supplies its own filling while
    // this path stays shared.
    return TRelatorio::Emite(m_p, m_sLayout, [this](TRelatorio& r) { return prepara(r); },
                             [pai](TRelatorio& r) { return r.Visualiza(pai); }, m_erro);
}

bool TImpGnv::GerarPDF(const QString& sCaminho)
{
    // Success needs both a true result from Emite and the file on disk. The test uses CaminhoPDF
    // because the name written may have gained an extension that sCaminho lacks.
    return TRelatorio::Emite(m_p, m_sLayout, [this](TRelatorio& r) { return prepara(r); },
                             [&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); }, m_erro) &&
           QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}

// The filling for a print that adds nothing of its own, such as TfrmimpRelatTtec.
bool TImpGnv::prepara(TRelatorio& r)
{
    return parametrosDaFicha(r, false);
}

// bTelefonesAtestado only changes which contact columns make up TELEFONES and the placeholder used
// when they are all empty.
bool TImpGnv::parametrosDaFicha(TRelatorio& r, bool bTelefonesAtestado)
{
    try {
        TGnv gnv(m_p);
        const TFichaGnv f = gnv.Le(m_iCodGnv);
        if (f.isEmpty()) {
            m_erro = s("Ficha GNV não encontrada.");
            return false;
        }
        // The record's columns keep their plain names, while the other rows take a prefix. Without
        // it, a column present in two rows, such as a customer code, would be overwritten by the
        // later one.
        for (auto i = f.constBegin(); i != f.constEnd(); ++i)
            r.DefineParametro(i.key(), textoImpGnv(i.value()));
        // The vehicle row again by the record's link, and its customer with it.
        const QVariantMap vei = gnv.Veiculo(f.value(s("CM_COD_CTR_VEC")).toInt());
        for (auto i = vei.constBegin(); i != vei.constEnd(); ++i)
            r.DefineParametro(s("VEI_") + i.key(), textoImpGnv(i.value()));
        // The customer follows the vehicle's link. The code kept in the record itself serves only
        // when the vehicle row is not found.
        const int cli = vei.isEmpty() ? f.value(s("CM_COD_CLI")).toInt() : vei.value(s("CODCLI")).toInt();
        const QVariantMap c = gnv.Cliente(cli);
        for (auto i = c.constBegin(); i != c.constEnd(); ++i)
            r.DefineParametro(s("CLI_") + i.key(), textoImpGnv(i.value()));
        const QVariantMap emp = empresaImpGnv(m_p);
        // Binary columns of the company row are left out, since they have no meaning as text.
        for (auto i = emp.constBegin(); i != emp.constEnd(); ++i)
            if (i.value().metaType().id() != QMetaType::QByteArray)
                r.DefineParametro(s("EMP_") + i.key(), textoImpGnv(i.value()));

        // The certificate lists the first phone, the fax and the mail; the other prints list four
        // phone columns.
        r.DefineParametro(s("TELEFONES"),
                          bTelefonesAtestado
                              ? telefonesImpGnv(c, {s("CM_TEL1_CLI"), s("CM_FAX_CLI"), s("CM_MAIL_CLI")}, s("----"))
                              : telefonesImpGnv(c, {s("CM_TEL1_CLI"), s("CM_TEL2_CLI"), s("CM_TC1_CLI"), s("CM_TCM_CLI")}, s("---")));
        // The maker comes from the vehicle row and the model from the record. Without a maker the
        // model stands alone, with no leading slash.
        const QString montadora = textoImpGnv(vei.value(s("MONTADORA")));
        const QString modelo = textoImpGnv(f.value(s("CM_VEC")));
        r.DefineParametro(s("MARCAMODELO"), montadora.isEmpty() ? modelo : montadora + s("/") + modelo);
        // Each missing year gets its own placeholder: ANO_FAB 2010 with no ANO prints "2010 /
        // ---".
        const QString fab = textoImpGnv(vei.value(s("ANO_FAB")));
        const QString mod = textoImpGnv(vei.value(s("ANO")));
        r.DefineParametro(s("ANOS"), (fab.isEmpty() ? s("---") : fab) + s(" / ") + (mod.isEmpty() ? s("---") : mod));
        r.DefineParametro(s("REDUTOR"), juntaImpGnv(textoImpGnv(f.value(s("CM_VAL_CIL"))), textoImpGnv(f.value(s("CM_NUM_VAL")))));
        // The first cylinder's columns carry no number, so the names are listed in pairs instead
        // of being built from the index. Index 0 fills CILINDRO1 from CM_CIL_GNV and CM_NUM_CIL;
        // index 3 fills CILINDRO4.
        const char* const cilindros[4][2] = {
            {"CM_CIL_GNV", "CM_NUM_CIL"}, {"CM_CIL2_GNV", "CM_NUM_CIL2"}, {"CM_CIL3_GNV", "CM_NUM_CIL3"}, {"CM_CIL4_GNV", "CM_NUM_CIL4"}};
        for (int i = 0; i < 4; ++i)
            r.DefineParametro(s("CILINDRO") + QString::number(i + 1),
                              juntaImpGnv(textoImpGnv(f.value(QString::fromLatin1(cilindros[i][0]))),
                                          textoImpGnv(f.value(QString::fromLatin1(cilindros[i][1])))));
        return true;
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return false;
    }
}

bool TFrmimpanexob2::prepara(TRelatorio& r)
{
    if (!parametrosDaFicha(r, true))
        return false;
    // The comparison is exact, so at most one box gets its X. Any other value leaves the three
    // empty.
    const QString tipo = r.Parametro(s("CM_TIP_ATES")).toString();
    r.DefineParametro(s("X_INS"), tipo == s("INS") ? s("X") : QString());
    r.DefineParametro(s("X_SUB"), tipo == s("SUB") ? s("X") : QString());
    r.DefineParametro(s("X_MAN"), tipo == s("MAN") ? s("X") : QString());
    return true;
}

bool TFrmimpRecebDoc::prepara(TRelatorio& r)
{
    if (!parametrosDaFicha(r, false))
        return false;
    // Read back under the CLI_ prefix that parametrosDaFicha gave them. A missing number adds no
    // trailing blank.
    const QString end = r.Parametro(s("CLI_CM_END_CLI")).toString();
    const QString num = r.Parametro(s("CLI_CM_NUM_END")).toString();
    r.DefineParametro(s("ENDERECO"), num.isEmpty() ? end : end + s(" ") + num);
    // The link's own plate and years.
    try {
        // The link's key was stored as text, hence the conversion back to a number before binding.
        // If the link has no row, the two VIN_ parameters are not defined and the print still goes
        // on.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_PLC_VEC, CM_ANO_MOD, CM_ANO_FAB FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"),
                                    {r.Parametro(s("CM_COD_CTR_VEC")).toString().toInt()});
        if (q.next()) {
            r.DefineParametro(s("VIN_CM_PLC_VEC"), textoImpGnv(q.value(0)));
            // CM_ANO_MOD comes first here: 2011 and 2010 print "2011/2010", while ANOS puts
            // ANO_FAB first.
            r.DefineParametro(s("VIN_ANOS"), textoImpGnv(q.value(1)) + s("/") + textoImpGnv(q.value(2)));
        }
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return false;
    }
    r.DefineParametro(s("VALV_ABAST"), juntaImpGnv(r.Parametro(s("CM_VAL_ABST")).toString(), r.Parametro(s("CM_NUM_VABA")).toString()));
    r.DefineParametro(s("VALV_CIL"), juntaImpGnv(r.Parametro(s("CM_VALV_CIL")).toString(), r.Parametro(s("CM_NUM_VCIL")).toString()));
    r.DefineParametro(s("DATA_SOL"), m_p.DataServidor().toString(s("dd/MM/yyyy")));
    // Any value other than exactly "ini", an empty one included, marks the periodic box.
    const bool inicial = r.Parametro(s("CM_INI_PER")).toString() == s("ini");
    r.DefineParametro(s("X_INICIAL"), inicial ? s("X") : s("I"));
    r.DefineParametro(s("X_PERIODICA"), inicial ? QString() : s("X"));
    return true;
}

bool TfrmImpcomprov::prepara(TRelatorio& r)
{
    if (!parametrosDaFicha(r, false))
        return false;
    // The header: the designed picture in "MONT" when the file is there, the company's texts
    // otherwise.
    TCabecalhoAutomatico cab(m_p);
    // Both conditions are needed, so "MONT" without a picture falls back to the texts. Only one of
    // cabMont and cabAuto is defined per print.
    const QString figura = m_p.DevolvePathCabecalho();
    if (cab.UsaCab() == s("MONT") && !figura.isEmpty()) {
        r.DefineParametro(s("cabMont"), true);
    } else {
        r.DefineParametro(s("cabAuto"), true);
        cab.DefineTextos(r);
    }
    // The captions are printed even when the numbers beside them are empty.
    r.DefineParametro(s("ITEM1"), s("NFV: ") + r.Parametro(s("CM_FIS_PRO")).toString() + s(" NFS: ") + r.Parametro(s("CM_FIS_SV")).toString());
    r.DefineParametro(s("ITEM7"), juntaImpGnv(r.Parametro(s("CM_COD_GNV")).toString(), r.Parametro(s("CM_INS_VEC")).toString()));
    return true;
}

bool TFrmImpCSVfrente::prepara(TRelatorio& r)
{
    if (!parametrosDaFicha(r, false))
        return false;
    // The first copy carries the customer's document; the second's box names a column the
    // customer row does not carry, so it stays empty.
    r.DefineParametro(s("DOC1"), r.Parametro(s("CLI_CM_CNPJ_CLI")));
    return true;
}

// No single record is involved, so parametrosDaFicha is not used and the two company texts the
// list needs are defined here.
bool TFrmImpRelMesVec::prepara(TRelatorio& r)
{
    try {
        const QVariantMap emp = empresaImpGnv(m_p);
        r.DefineParametro(s("EMP_CM_RAZ_SOC"), textoImpGnv(emp.value(s("CM_RAZ_SOC"))));
        r.DefineParametro(s("EMP_CM_TELS"), textoImpGnv(emp.value(s("CM_TELS"))));
        // The code as second sort key keeps records of the same day in a steady order.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    s("SELECT * FROM TAB_REL_GNV WHERE CM_INS_VEC BETWEEN ? AND ? ORDER BY CM_INS_VEC, CM_COD_GNV"),
                                    {m_de, m_ate});
        r.DefineDados(TDadosRelatorio::DasLinhas(TDadosRelatorio::MapasDaConsulta(q, true)));
        return true;
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return false;
    }
}

bool TFrmImpListVerifc::prepara(TRelatorio& r)
{
    // Returns before any query, so the blank form needs no stored list.
    if (m_bVazio)
        return true;
    try {
        // Unlike the record prints, an empty result is no error here: no parameters are defined
        // and the form prints.
        const QVariantMap l = TListVerifc(m_p).Le(m_iCodGnv);
        for (auto i = l.constBegin(); i != l.constEnd(); ++i)
            r.DefineParametro(i.key(), textoImpGnv(i.value()));
        return true;
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return false;
    }
}
