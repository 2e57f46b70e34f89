#include "fiscal/comum/CadTransp.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

namespace {

const QString kRazaoTransp = QStringLiteral("CM_RAZ_SOC");

QStringList colunasTransp()
{
    return QStringLiteral("CM_RAZ_SOC CM_CNPJ CM_IE CM_END CM_NUM_END CM_BAI CM_CID CM_UF CM_CEP CM_TEL1 CM_TEL2 "
                          "CM_RADIO CM_CTO CM_MAIL CM_SITE")
        .split(QLatin1Char(' '));
}

} // namespace

TCadTransp::TCadTransp(TDMPrincipal& principal)
    : TRegistroCadastro(principal, {QStringLiteral("TAB_CAD_TRANSP"), QStringLiteral("CM_COD_TRANSP"), colunasTransp(),
                                    QStringLiteral("CM_COD_TRANSP")})
{
    m_endereco = {QStringLiteral("CM_CEP"), QStringLiteral("CM_END"), QStringLiteral("CM_BAI"), QStringLiteral("CM_CID"),
                  QStringLiteral("CM_UF"),  QString(),                QString(),                QStringLiteral("CM_NUM_END")};
    m_cad.Obrigatorio(kRazaoTransp, s("Razão social da transportadora deve ser preenchida."));
    m_cad.Maiusculas(kRazaoTransp);
    // The check before the post is antesDeSalvar's (its text differs between a new carrier and
    // an edited one); this guard answers the unique index's refusal, when another station stored
    // the name after that check.
    m_cad.SemRepetir(kRazaoTransp, s("Essa razão social já foi utilizada. O programa não permite duas transportadoras "
                                     "com a mesma razão social."));
    m_cad.PerguntaFechar = s("As alterações no cadastro da transportadora não foram salvas. Deseja salvar as alterações?");
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    const char* const rotulos[][2] = {
        {"CM_RAZ_SOC", "Razão Social"}, {"CM_CNPJ", "CNPJ"},         {"CM_IE", "Inscr. Estadual"},
        {"CM_END", "Logradouro"},       {"CM_NUM_END", "Nº"},         {"CM_BAI", "Bairro"},
        {"CM_CID", "Município"},        {"CM_CEP", "CEP"},            {"CM_TEL1", "Telefone"},
        {"CM_TEL2", "Fax"},             {"CM_RADIO", "Rádio"},        {"CM_CTO", "Contato"},
        {"CM_MAIL", "e-mail"},          {"CM_SITE", "Site"},
    };
    for (const auto& r : rotulos)
        m_cad.Rotulo(QString::fromLatin1(r[0]), s(r[1]));
}

const QStringList& TCadTransp::UFsTransp()
{
    static const QStringList l =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO").split(QLatin1Char(' '));
    return l;
}

QString TCadTransp::antesDeSalvar()
{
    const bool inserindo = m_cad.Estado() == TEstadoCadastro::Inserindo;
    const QString razao = Texto(kRazaoTransp).trimmed().toUpper();
    m_cad.DefineValor(kRazaoTransp, razao);
    // Compared as the index compares: the name trimmed, in capitals.
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT FIRST 1 1 FROM TAB_CAD_TRANSP WHERE CM_RAZ_SOC_CHV = :NOME AND CM_COD_TRANSP <> :COD"));
    q.bindValue(QStringLiteral(":NOME"), razao);
    q.bindValue(QStringLiteral(":COD"), inserindo ? -1 : m_cad.Chave());
    Executa(q);
    if (q.next()) {
        m_cad.RecusaNoCampo(kRazaoTransp);
        return inserindo ? s("Essa razão social já foi utilizada. O programa não permite duas transportadoras com a mesma "
                             "razão social.")
                         : s("Essa razão social ja foi utilizada. O programa não permite duas transportadoras com a mesma "
                             "razão social.");
    }
    // The document: a person carrier's CPF, or the CNPJ by the core's rule (an alphanumeric one's
    // capitals kept, a character no CNPJ has refused, never dropped); the documents read it
    // without the mask's punctuation, as the CEP's digits.
    if (const QVariant v = Valor(QStringLiteral("CM_CNPJ")); !v.isNull()) {
        const QString sTexto = v.toString().trimmed(), sDigitos = Digitos(sTexto);
        QString sDoc;
        if (sDigitos.size() == 11 && Texto::LimpaCnpj(sTexto) == sDigitos) {
            if (!Texto::Cpf(sDigitos)) {
                m_cad.RecusaNoCampo(QStringLiteral("CM_CNPJ"));
                return s("O CPF informado está incorreto. Dados não foram salvos.");
            }
            sDoc = sDigitos;
        } else if (!Texto::CnpjDoCadastro(sTexto, sDoc)) {
            m_cad.RecusaNoCampo(QStringLiteral("CM_CNPJ"));
            return s("O CNPJ informado está incorreto. Dados não foram salvos.");
        }
        m_cad.DefineValor(QStringLiteral("CM_CNPJ"), sDoc.isEmpty() ? QVariant() : QVariant(sDoc));
    }
    if (const QVariant v = Valor(QStringLiteral("CM_CEP")); !v.isNull()) {
        const QString d = Digitos(v.toString());
        m_cad.DefineValor(QStringLiteral("CM_CEP"), d.isEmpty() ? QVariant() : QVariant(d));
    }
    for (const char* c : {"CM_TEL1", "CM_TEL2"}) {
        const QString tel = Texto::AjustaTel(Texto(QString::fromLatin1(c)));
        m_cad.DefineValor(QString::fromLatin1(c), Digitos(tel).isEmpty() ? QVariant() : QVariant(tel));
    }
    return QString();
}

bool TCadTransp::PesquisaCEPTransp()
{
    const std::optional<TEnderecoCEP> achado =
        ConsultaCEP(m_p, Pesquisa, Texto(QStringLiteral("CM_CEP")),
                    !Texto(QStringLiteral("CM_END")).trimmed().isEmpty() || !Texto(QStringLiteral("CM_BAI")).trimmed().isEmpty(),
                    s("As informações existentes (Endereço, Bairro, Cidade e UF) serão substituídas.\rDeseja continuar?"),
                    QStringLiteral("CM_CEP"), sCampoFoco);
    if (!achado)
        return false;
    DefineValor(QStringLiteral("CM_UF"), achado->sUF);
    DefineValor(QStringLiteral("CM_BAI"), achado->sBairro.toUpper());
    DefineValor(QStringLiteral("CM_END"), achado->sRua);
    const std::optional<TMunicipio> mun = m_p.DevolveCodMunIBGE(achado->sCidade, achado->sUF);
    DefineValor(QStringLiteral("CM_CID"), mun ? mun->nome : achado->sCidade);
    sCampoFoco = QStringLiteral("CM_NUM_END");
    return true;
}

bool TCadTransp::PodeEscolherMunicipio()
{
    if (m_cad.QuantidadeGravada() > 0)
        return true;
    m_p.Mensagens().Aviso(s("Cadastre uma transportadora antes de selecionar uma cidade."), QStringLiteral("Aviso"));
    return false;
}

void TCadTransp::AplicaMunicipioTransp(const TMunicipio& municipio)
{
    DefineValor(QStringLiteral("CM_UF"), municipio.uf);
    DefineValor(QStringLiteral("CM_CID"), municipio.nome);
}

bool TCadTransp::PodePesquisar()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.QuantidadeGravada() == 0) {
        msg.Aviso(s("Nenhuma transportadora cadastrada."), QStringLiteral("Aviso"));
        return false;
    }
    if (m_cad.Pendente() && m_cad.Modificado()) {
        msg.Aviso(s("Salve ou cancele as alterações no cadastro da transportadora antes de utilizar essa função."),
                  QStringLiteral("Aviso"));
        return false;
    }
    m_cad.Cancela();
    return true;
}

bool TCadTransp::FechaTransp()
{
    if (m_cad.Pendente() && !m_cad.Modificado()) {
        m_cad.Cancela();
        return true;
    }
    return Fecha();
}
