#include "services/CadSeg.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "ui/CamposExterior.h"

#include <QSqlQuery>

namespace {

const QString kTabelaCadSeg = QStringLiteral("TAB_CAD_SEG");
const QString kChaveCadSeg = QStringLiteral("CM_COD_SEG");

QStringList colunas()
{
    return QStringLiteral("CM_NOM_SEG CM_CNPJ CM_IE CM_IND_IE CM_ISE_NTO CM_TEL1 CM_TEL2 CM_FAX CM_EMAIL CM_MAIL_SPED "
                          "CM_SITE CM_END CM_NUM_END CM_CMPL CM_BAI CM_CEP CM_CID CM_UF CM_COD_MUN CM_COD_PAIS "
                          "CM_CT1 CM_CT2 CM_CT3 CM_TEL_CT1 CM_TEL_CT2 CM_TEL_CT3 CM_EMAIL_CT1 CM_EMAIL_CT2 "
                          "CM_EMAIL_CT3 CM_RML_CT1 CM_RML_CT2 CM_RML_CT3 CM_PAIS_ISO CM_CID_EXT CM_EST_EXT CM_NAO_NIF")
        .split(QLatin1Char(' '));
}

const char* const kTelefones[] = {"CM_TEL1", "CM_TEL2", "CM_FAX", "CM_TEL_CT1", "CM_TEL_CT2", "CM_TEL_CT3"};
const char* const kMinusculasCadSeg[] = {"CM_EMAIL", "CM_MAIL_SPED", "CM_SITE"};

} // namespace

TCadSeg::TCadSeg(TDMPrincipal& principal)
    : TRegistroCadastro(principal, {kTabelaCadSeg, kChaveCadSeg, colunas(), kChaveCadSeg})
{
    m_endereco = {QStringLiteral("CM_CEP"), QStringLiteral("CM_END"),      QStringLiteral("CM_BAI"),
                  QStringLiteral("CM_CID"), QStringLiteral("CM_UF"),       QStringLiteral("CM_COD_MUN"),
                  QStringLiteral("CM_COD_PAIS"), QStringLiteral("CM_NUM_END")};
    m_cad.Obrigatorio(QStringLiteral("CM_NOM_SEG"), s("Nome da seguradora deve ser preenchido."));
    m_cad.Maiusculas(QStringLiteral("CM_NOM_SEG"));
    m_cad.MsgChave = s("Não foi possível salvar o registro. Tente novamente!");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de seguradora?");
    m_cad.AposInserir = [](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_COD_PAIS"), QStringLiteral("01058"));
        c.DefineValor(QStringLiteral("CM_ISE_NTO"), QStringLiteral("N"));
        c.DefineValor(QStringLiteral("CM_IND_IE"), 1);
    };
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    // The fields as the register names them, for a value a column cannot keep.
    const char* const rotulos[][2] = {
        {"CM_NOM_SEG", "Razão Social"}, {"CM_CNPJ", "CNPJ"},     {"CM_IE", "IE"},         {"CM_TEL1", "Telefone 1"},
        {"CM_TEL2", "Telefone 2"},      {"CM_FAX", "Fax"},       {"CM_EMAIL", "E-mail"},  {"CM_MAIL_SPED", "E-mail SPED"},
        {"CM_SITE", "Site"},            {"CM_CEP", "CEP"},       {"CM_END", "Endereço"},  {"CM_NUM_END", "Número"},
        {"CM_CMPL", "Complemento"},     {"CM_BAI", "Bairro"},    {"CM_CID", "Cidade"},
        {"CM_CID_EXT", "Cidade no exterior"}, {"CM_EST_EXT", "Estado/província"},
    };
    for (const auto& r : rotulos)
        m_cad.Rotulo(QString::fromLatin1(r[0]), s(r[1]));
    for (int i = 1; i <= 3; ++i) {
        m_cad.Rotulo(QStringLiteral("CM_CT%1").arg(i), s("Nome do contato %1").arg(i));
        m_cad.Rotulo(QStringLiteral("CM_TEL_CT%1").arg(i), s("Telefone do contato %1").arg(i));
        m_cad.Rotulo(QStringLiteral("CM_RML_CT%1").arg(i), s("Ramal do contato %1").arg(i));
        m_cad.Rotulo(QStringLiteral("CM_EMAIL_CT%1").arg(i), s("E-mail do contato %1").arg(i));
    }
    // The "before" values are the stored row as the edit starts: the frame copies it into the
    // pending row before the first typed value lands.
    QObject::connect(&m_cad, &TCadastro::EstadoMudou, &m_cad, [this] {
        if (m_cad.Estado() == TEstadoCadastro::Editando && !m_cad.Modificado())
            guardaAnteriores();
    });
}

QString TCadSeg::antesDeSalvar()
{
    const bool inserindo = m_cad.Estado() == TEstadoCadastro::Inserindo;
    const QString nome = Texto(QStringLiteral("CM_NOM_SEG"));
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SEG WHERE CM_NOM_SEG = :NOME AND CM_COD_SEG <> :COD"));
    q.bindValue(QStringLiteral(":NOME"), nome);
    q.bindValue(QStringLiteral(":COD"), inserindo ? -1 : m_cad.Chave());
    Executa(q);
    if (q.next() && q.value(0).toInt() > 0)
        return s("Esse nome de seguradora já foi utilizado, o programa não permite seguradoras com nomes repetidos.");
    for (const char* c : kTelefones) {
        const QString tel = Texto::AjustaTel(Texto(QString::fromLatin1(c)));
        m_cad.DefineValor(QString::fromLatin1(c), tel.isEmpty() ? QVariant() : QVariant(tel));
    }
    for (const char* c : kMinusculasCadSeg) {
        const QVariant v = Valor(QString::fromLatin1(c));
        if (!v.isNull())
            m_cad.DefineValor(QString::fromLatin1(c), v.toString().toLower());
    }
    // Abroad (state "EX") the document is the country's tax number and the CEP its postal code,
    // both as typed; no Brazilian municipality, the IBGE's code for abroad as a document takes it.
    if (Exterior()) {
        m_cad.DefineValor(QStringLiteral("CM_CID"), QStringLiteral("EXTERIOR"));
        m_cad.DefineValor(QStringLiteral("CM_COD_MUN"), QStringLiteral("9999999"));
        for (const char* c : {"CM_CNPJ", "CM_CEP"})
            if (const QString v = Texto(QString::fromLatin1(c)).trimmed(); v != Texto(QString::fromLatin1(c)))
                m_cad.DefineValor(QString::fromLatin1(c), v.isEmpty() ? QVariant() : QVariant(v));
    } else if (const QVariant v = Valor(QStringLiteral("CM_CNPJ")); !v.isNull()) {
        // The CNPJ by the core's rule, kept with the capitals of an alphanumeric one; a wrong one
        // is not saved.
        QString sCnpj;
        if (!Texto::CnpjDoCadastro(v.toString(), sCnpj)) {
            m_cad.RecusaNoCampo(QStringLiteral("CM_CNPJ"));
            return s("O CNPJ digitado é inválido. Dados não foram salvos.");
        }
        m_cad.DefineValor(QStringLiteral("CM_CNPJ"), sCnpj);
    }
    // The CEP's mask shows punctuation; the lookups read digits.
    if (const QVariant v = Valor(QStringLiteral("CM_CEP")); !v.isNull() && !Exterior())
        m_cad.DefineValor(QStringLiteral("CM_CEP"), TCadSeg::Digitos(v.toString()));
    if (!inserindo)
        registra0175();
    return QString();
}

// ---- change log ---------------------------------------------------------------------------------

namespace {
struct TCampo0175CadSeg {
    const char* coluna;
    const char* numero;
    QString TCadSeg::*antes;
};
const TCampo0175CadSeg kCampos0175CadSeg[] = {
    {"CM_NOM_SEG", "03", &TCadSeg::sRazSocAnt}, {"CM_COD_PAIS", "04", &TCadSeg::sCodPaisAnt},
    {"CM_CNPJ", "05", &TCadSeg::sCPFCNPJAnt},   {"CM_IE", "07", &TCadSeg::sIeAnt},
    {"CM_COD_MUN", "08", &TCadSeg::sCodMunAnt}, {"CM_END", "10", &TCadSeg::sEndAnt},
    {"CM_NUM_END", "11", &TCadSeg::sNumAnt},    {"CM_CMPL", "12", &TCadSeg::sCompleAnt},
    {"CM_BAI", "13", &TCadSeg::sBairroAnt},
};
} // namespace

void TCadSeg::guardaAnteriores()
{
    for (const TCampo0175CadSeg& c : kCampos0175CadSeg)
        this->*c.antes = Texto(QString::fromLatin1(c.coluna));
}

void TCadSeg::registra0175()
{
    for (const TCampo0175CadSeg& c : kCampos0175CadSeg)
        if (Texto(QString::fromLatin1(c.coluna)) != this->*c.antes)
            Registra0175(QStringLiteral("SEG"), this->*c.antes, QString::fromLatin1(c.numero));
}

// ---- quick search -------------------------------------------------------------------------------

QList<QPair<int, QString>> TCadSeg::Nomes() const
{
    QList<QPair<int, QString>> r;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_SEG, CM_NOM_SEG FROM TAB_CAD_SEG ORDER BY CM_NOM_SEG"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

// ---- CNPJ ---------------------------------------------------------------------------------------

bool TCadSeg::ValidaCNPJ(const QString& sCNPJ)
{
    QString sGuardado;
    return Texto::CnpjDoCadastro(sCNPJ, sGuardado) && !sGuardado.isEmpty();
}

bool TCadSeg::Exterior() const
{
    return EnderecoExterior::Eh(Texto(QStringLiteral("CM_UF")));
}

bool TCadSeg::SaidaCNPJ()
{
    if (Exterior())
        return true;
    const QString cnpj = Texto(QStringLiteral("CM_CNPJ")).trimmed();
    QString sGuardado;
    if (Texto::CnpjDoCadastro(cnpj, sGuardado))
        return true;
    m_p.Mensagens().Aviso(s("O CNPJ digitado é inválido."), QStringLiteral("Aviso"));
    return false;
}
