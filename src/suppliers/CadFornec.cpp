#include "suppliers/CadFornec.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosFornecedor.h"
#include "money/Razao.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "suppliers/Fornecedores.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QDialog>
#include <QSqlQuery>

#include <utility>

namespace {

const QString kTabelaCadFornec = QStringLiteral("TAB_CAD_FOR");
const QString kChaveCadFornec = QStringLiteral("CM_COD_FOR");

QStringList colunasCadFornec()
{
    return QStringLiteral("CM_RAZ_SOC CM_FAN_TAS CM_COD_RMO CM_END_FOR CM_CMP_FOR CM_BAI_FOR CM_CID_FOR CM_UF_FOR "
                          "CM_CEP_FOR CM_CNPJ_FOR CM_IE_FOR CM_TEL1_FOR CM_TEL2_FOR CM_FAX_FOR CM_MAIL_FOR CM_SIT_FOR "
                          "CM_CT1_FOR CM_TEL_CT1 CM_RML_CT1 CM_RAD_CT1 CM_CT2_FOR CM_TEL_CT2 CM_RML_CT2 CM_RAD_CT2 "
                          "CM_CT3_FOR CM_TEL_CT3 CM_RML_CT3 CM_RAD_CT3 CM_OBS CM_COD_PAIS CM_COD_MUN CM_TIP_FOR "
                          "CM_MAIL_SPED CM_NUM_END CM_SUF_RMA CM_PES_SOA CM_IND_IE")
        .split(QLatin1Char(' '));
}

const char* const kTelefonesFornec[] = {"CM_TEL1_FOR", "CM_TEL2_FOR", "CM_FAX_FOR", "CM_TEL_CT1", "CM_TEL_CT2", "CM_TEL_CT3"};

// The tables whose rows name a supplier by CM_COD_FOR: a supplier any of them names is not
// deleted, and a merge moves all of them. Tables of subsystems not installed are skipped.
const char* const kReferenciasFornec[] = {"TAB_CAD_NF",  "TAB_CAD_PED",     "TAB_CAD_CTA",     "TAB_CONTAS",
                                          "TAB_PGT_FORNEC", "TAB_CRED_FORNEC", "TAB_CAD_DEV", "TAB_FOR_NEC_PROD"};

} // namespace

TCadFornec::TCadFornec(TDMPrincipal& principal)
    : TRegistroCadastro(principal, {kTabelaCadFornec, kChaveCadFornec, colunasCadFornec(), QStringLiteral("CM_RAZ_SOC")}),
      m_lin(principal, TDefCadastro{QStringLiteral("TAB_LIN_DST"), QStringLiteral("CM_COD_DST"),
                                    {QStringLiteral("CM_COD_FOR"), QStringLiteral("CM_COD_LIN")}, QStringLiteral("CM_COD_DST"),
                                    QStringLiteral("CM_COD_FOR = :FOR"), {{QStringLiteral("FOR"), -1}}})
{
    m_endereco = {QStringLiteral("CM_CEP_FOR"), QStringLiteral("CM_END_FOR"), QStringLiteral("CM_BAI_FOR"),
                  QStringLiteral("CM_CID_FOR"), QStringLiteral("CM_UF_FOR"),  QStringLiteral("CM_COD_MUN"),
                  QStringLiteral("CM_COD_PAIS"), QStringLiteral("CM_NUM_END")};
    m_cad.Obrigatorio(QStringLiteral("CM_RAZ_SOC"), s("O campo FORNECEDOR deve ser preenchido."));
    // The fields as the window names them, for the notices of a value a column cannot keep.
    static const std::pair<const char*, const char*> rotulos[] = {
        {"CM_RAZ_SOC", "Razão Social"},  {"CM_FAN_TAS", "Fantasia"},       {"CM_COD_RMO", "Ramo de atividade"},
        {"CM_PES_SOA", "Pessoa"},        {"CM_TIP_FOR", "Tipo"},           {"CM_CNPJ_FOR", "CNPJ/CPF"},
        {"CM_IE_FOR", "IE/RG"},          {"CM_IND_IE", "Indicador IE"},    {"CM_SUF_RMA", "SUFRAMA"},
        {"CM_CEP_FOR", "CEP"},           {"CM_COD_PAIS", "País"},          {"CM_END_FOR", "Endereço"},
        {"CM_NUM_END", "Nº"},            {"CM_CMP_FOR", "Complemento"},    {"CM_BAI_FOR", "Bairro"},
        {"CM_CID_FOR", "Cidade"},        {"CM_UF_FOR", "UF"},              {"CM_COD_MUN", "Cód. Município"},
        {"CM_TEL1_FOR", "Telefone 1"},   {"CM_TEL2_FOR", "Telefone 2"},    {"CM_FAX_FOR", "Fax"},
        {"CM_MAIL_FOR", "E-mail"},       {"CM_SIT_FOR", "Site"},           {"CM_MAIL_SPED", "E-mail SPED"},
        {"CM_OBS", "Observações"},
    };
    for (const auto& [coluna, rotulo] : rotulos)
        m_cad.Rotulo(QString::fromLatin1(coluna), s(rotulo));
    for (int i = 1; i <= 3; ++i) {
        m_cad.Rotulo(QStringLiteral("CM_CT%1_FOR").arg(i), s("Contato %1").arg(i));
        m_cad.Rotulo(QStringLiteral("CM_TEL_CT%1").arg(i), s("Telefone do contato %1").arg(i));
        m_cad.Rotulo(QStringLiteral("CM_RML_CT%1").arg(i), s("Ramal do contato %1").arg(i));
        m_cad.Rotulo(QStringLiteral("CM_RAD_CT%1").arg(i), s("Rádio do contato %1").arg(i));
        m_cad.Nome(QStringLiteral("CM_CT%1_FOR").arg(i));
    }
    m_cad.Nome(QStringLiteral("CM_RAZ_SOC"));
    m_cad.Nome(QStringLiteral("CM_FAN_TAS"));
    m_cad.MsgChave = s("Não foi possível salvar o registro. Tente novamente.");
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de fornecedores?");
    m_cad.AposInserir = [](TCadastro& c) {
        c.DefineValor(QStringLiteral("CM_COD_PAIS"), QStringLiteral("01058"));
        c.DefineValor(QStringLiteral("CM_PES_SOA"), QStringLiteral("J"));
        c.DefineValor(QStringLiteral("CM_IND_IE"), 1);
    };
    m_cad.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvar(); };
    SelecionaDestino = [this](int iOrigem) { return TFornecedores::Escolhe(m_p, nullptr, {{"iCodNaoMostra", iOrigem}}); };
    // The "before" values are the stored row as the edit starts; the lines follow the supplier.
    QObject::connect(&m_cad, &TCadastro::EstadoMudou, &m_cad, [this] {
        if (m_cad.Estado() == TEstadoCadastro::Editando && !m_cad.Modificado())
            guardaAnteriores();
        if (m_cad.Chave() != m_fornecLinhas)
            abreLinhas();
    });
    QObject::connect(&m_cad, &TCadastro::LinhasMudaram, &m_cad, [this] {
        if (m_cad.Chave() != m_fornecLinhas)
            abreLinhas();
    });

    m_lin.MsgChave = s("Não foi possível salvar o registro,tente novamente.");
    m_lin.MsgErroBanco = m_lin.MsgChave;
    m_lin.AntesDeSalvar = [this](TCadastro&) { return antesDeSalvarLinha(); };
    AbreCadastroGrupos = [this] {
        if (auto d = Janelas::CriaModal(QStringLiteral("TFrmCadGrpSubGrp"), m_p, nullptr)) {
            d->setWindowState(d->windowState() | Qt::WindowMaximized);
            d->exec();
        }
    };
}

QString TCadFornec::antesDeSalvar()
{
    const bool inserindo = m_cad.Estado() == TEstadoCadastro::Inserindo;
    if (Texto(QStringLiteral("CM_UF_FOR")) == QLatin1String("EX")) {
        m_cad.DefineValor(QStringLiteral("CM_CID_FOR"), QStringLiteral("EXTERIOR"));
        m_cad.DefineValor(QStringLiteral("CM_COD_MUN"), QStringLiteral("9999999"));
    }
    // A company's CNPJ by the core's rule, stored as every register stores it (its characters
    // alone, an alphanumeric one's letters in capitals); a foreign supplier has none of ours.
    if (Texto(QStringLiteral("CM_PES_SOA")) == QLatin1String("J") && Texto(QStringLiteral("CM_UF_FOR")) != QLatin1String("EX")) {
        const QString sTexto = Texto(QStringLiteral("CM_CNPJ_FOR")).trimmed();
        QString sCnpj;
        if (!Texto::CnpjDoCadastro(sTexto, sCnpj)) {
            m_cad.RecusaNoCampo(QStringLiteral("CM_CNPJ_FOR"));
            return s("O CNPJ informado está incorreto. Dados não foram salvos.");
        }
        if (!sCnpj.isEmpty())
            m_cad.DefineValor(QStringLiteral("CM_CNPJ_FOR"), sCnpj);
    }
    for (const char* c : kTelefonesFornec) {
        const QString tel = Texto::AjustaTel(Texto(QString::fromLatin1(c)));
        m_cad.DefineValor(QString::fromLatin1(c), tel.isEmpty() ? QVariant() : QVariant(tel));
    }
    if (!inserindo)
        registra0175();
    return QString();
}

// ---- change log ---------------------------------------------------------------------------------

namespace {
struct TCampo0175Fornec {
    const char* coluna;
    const char* numero;
    QString TCadFornec::*antes;
};
// The CNPJ/CPF row ("05"/"06") is chosen by the person type as saved.
const TCampo0175Fornec kCampos0175Fornec[] = {
    {"CM_RAZ_SOC", "03", &TCadFornec::sRazSocAnt},  {"CM_COD_PAIS", "04", &TCadFornec::sCodPaisAnt},
    {"CM_CNPJ_FOR", "05", &TCadFornec::sCPFCNPJAnt}, {"CM_IE_FOR", "07", &TCadFornec::sIeAnt},
    {"CM_COD_MUN", "08", &TCadFornec::sCodMunAnt},  {"CM_SUF_RMA", "09", &TCadFornec::sSuframaAnt},
    {"CM_END_FOR", "10", &TCadFornec::sEndAnt},     {"CM_NUM_END", "11", &TCadFornec::sNumAnt},
    {"CM_CMP_FOR", "12", &TCadFornec::sCompleAnt},  {"CM_BAI_FOR", "13", &TCadFornec::sBairroAnt},
};
} // namespace

void TCadFornec::guardaAnteriores()
{
    for (const TCampo0175Fornec& c : kCampos0175Fornec)
        this->*c.antes = Texto(QString::fromLatin1(c.coluna));
}

void TCadFornec::registra0175()
{
    for (const TCampo0175Fornec& c : kCampos0175Fornec) {
        const QString coluna = QString::fromLatin1(c.coluna);
        if (Texto(coluna) == this->*c.antes)
            continue;
        // The same CNPJ stored without the mask an older save kept is no change.
        if (coluna == QLatin1String("CM_CNPJ_FOR") && Texto::LimpaCnpj(Texto(coluna)) == Texto::LimpaCnpj(this->*c.antes))
            continue;
        QString numero = QString::fromLatin1(c.numero);
        if (numero == QLatin1String("05") && Texto(QStringLiteral("CM_PES_SOA")) != QLatin1String("J"))
            numero = QStringLiteral("06");
        Registra0175(QStringLiteral("FOR"), this->*c.antes, numero);
    }
}

QList<TCadFornec::TLinhaBusca> TCadFornec::Nomes() const
{
    QList<TLinhaBusca> r;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS FROM TAB_CAD_FOR ORDER BY CM_RAZ_SOC"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return r;
}

// ---- delete and merge ---------------------------------------------------------------------------

int TCadFornec::Usos(int iCodFor) const
{
    int total = 0;
    for (const char* t : kReferenciasFornec) {
        const QString tabela = QString::fromLatin1(t);
        if (!m_p.TemTabela(tabela))
            continue;
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CM_COD_FOR = :COD").arg(tabela));
        q.bindValue(QStringLiteral(":COD"), iCodFor);
        Executa(q);
        if (q.next())
            total += q.value(0).toInt();
    }
    return total;
}

bool TCadFornec::resolvePendente()
{
    if (!m_cad.Pendente())
        return true;
    if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no cadastro de fornecedor?"), QStringLiteral("Pergunta")))
        return Salva();
    m_cad.Cancela();
    return true;
}

bool TCadFornec::Apaga()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.QuantidadeGravada() == 0) {
        msg.Aviso(s("Nenhum Fornecedor selecionado para ser excluído."), QStringLiteral("Aviso"));
        return false;
    }
    if (!resolvePendente() || m_cad.Chave() <= 0)
        return false;
    const int cod = m_cad.Chave();
    if (Usos(cod) > 0) {
        msg.Aviso(s("Esse fornecedor já foi utilizado portanto não pode ser apagado."), QStringLiteral("Aviso"));
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar esser fornecedor?"), QStringLiteral("Pergunta")))
        return false;
    {
        TUnitOfWork unidade(m_p.DBAUTO());
        ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {cod});
        unidade.Confirma();
    }
    if (TUnitOfWork::ReleAposConfirmar(
            [this] {
                m_cad.Abre();
                m_cad.Ultimo();
            },
            msg, s("O fornecedor foi apagado.")))
        msg.Informacao(s("Fornecedor apagado com sucesso."), s("Informação"));
    return true;
}

bool TCadFornec::TransfereHistorico()
{
    IMensagens& msg = m_p.Mensagens();
    if (m_cad.QuantidadeGravada() == 0) {
        msg.Aviso(s("Nenhum Fornecedor selecionado para transferir histórico."), QStringLiteral("Aviso"));
        return false;
    }
    if (!resolvePendente() || m_cad.Pendente() || m_cad.Chave() <= 0)
        return false;
    if (!msg.Pergunta(s("Selecione para qual fornecedor deseja transferir as entradas, pedidos, contas a pagar e "
                        "devoluções.\rIMPORTANTE: O fornecedor de origem será apagado.\rDeseja continuar?"),
                      QStringLiteral("Aviso")))
        return false;
    const int origem = m_cad.Chave();
    const std::optional<TFornecedorEscolhido> destino = SelecionaDestino ? SelecionaDestino(origem) : std::nullopt;
    if (!destino || destino->iCodFor <= 0 || destino->iCodFor == origem)
        return false;
    Transfere(origem, destino->iCodFor, destino->sRazaoSocial);
    const auto rele = [this, iDestino = destino->iCodFor] {
        m_cad.Abre();
        VaiPara(iDestino);
    };
    if (TUnitOfWork::ReleAposConfirmar(rele, msg, s("O fornecedor foi transferido e apagado.")))
        msg.Aviso(s("O fornecedor foi transferido e apagado com sucesso."), QStringLiteral("Aviso"));
    return true;
}

void TCadFornec::Transfere(int iOrigem, int iDestino, const QString& sNomeDestino)
{
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork unidade(db);
    // A product's code at the target and a group the target already sells stay single.
    ExecutaComando(db,
                   QStringLiteral("DELETE FROM TAB_FOR_NEC_PROD WHERE CM_COD_FOR = ? AND CM_COD_EST IN "
                                  "(SELECT D.CM_COD_EST FROM TAB_FOR_NEC_PROD D WHERE D.CM_COD_FOR = ?)"),
                   {iOrigem, iDestino});
    ExecutaComando(db,
                   QStringLiteral("DELETE FROM TAB_LIN_DST WHERE CM_COD_FOR = ? AND CM_COD_LIN IN "
                                  "(SELECT D.CM_COD_LIN FROM TAB_LIN_DST D WHERE D.CM_COD_FOR = ?)"),
                   {iOrigem, iDestino});
    ExecutaComando(db, QStringLiteral("UPDATE TAB_LIN_DST SET CM_COD_FOR = ? WHERE CM_COD_FOR = ?"), {iDestino, iOrigem});
    for (const char* t : kReferenciasFornec) {
        const QString tabela = QString::fromLatin1(t);
        if (!m_p.TemTabela(tabela))
            continue;
        if (tabela == QLatin1String("TAB_CONTAS"))
            TLancamentosFinanceiros(m_p).PassaAoFornecedor(iOrigem, iDestino);
        else if (tabela == QLatin1String("TAB_CAD_CTA"))
            TRazao(m_p).PassaAoFornecedor(iOrigem, iDestino, sNomeDestino);
        else if (tabela == QLatin1String("TAB_PGT_FORNEC"))
            TPagamentosFornecedor(m_p).PassaAoFornecedor(iOrigem, iDestino);
        else
            ExecutaComando(db, QStringLiteral("UPDATE %1 SET CM_COD_FOR = ? WHERE CM_COD_FOR = ?").arg(tabela),
                           {iDestino, iOrigem});
    }
    ExecutaComando(db, QStringLiteral("DELETE FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"), {iOrigem});
    unidade.Confirma();
}

// ---- distribution lines -------------------------------------------------------------------------

void TCadFornec::abreLinhas()
{
    m_fornecLinhas = m_cad.Chave();
    m_lin.DefineParametro(QStringLiteral("FOR"), m_fornecLinhas);
    m_lin.Abre();
}

QString TCadFornec::antesDeSalvarLinha()
{
    if (m_lin.Valor(QStringLiteral("CM_COD_LIN")).toInt() <= 0) {
        m_lin.RecusaNoCampo(QStringLiteral("CM_COD_LIN"));
        return s("Selecione um grupo antes de salvar um grupo de distribuição.");
    }
    // A line of a supplier not saved would belong to none (the grid is refused before that).
    if (m_cad.Chave() <= 0 || m_cad.Pendente())
        return QStringLiteral(" ");
    m_lin.DefineValor(QStringLiteral("CM_COD_FOR"), m_cad.Chave());
    return {};
}

QList<TCadFornec::TGrupo> TCadFornec::Grupos() const
{
    QList<TGrupo> r;
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_GRP, CM_DES_GRP FROM TAB_GRP_PROD ORDER BY CM_DES_GRP"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

bool TCadFornec::EntraLinhas()
{
    IMensagens& msg = m_p.Mensagens();
    sCampoFoco = QStringLiteral("CM_RAZ_SOC");
    if (m_cad.QuantidadeGravada() == 0) {
        msg.Aviso(s("Antes de selecionar os grupos comercializados cadastre um fornecedor."), QStringLiteral("Aviso"));
        return false;
    }
    if (m_cad.Pendente()) {
        if (!msg.Pergunta(s("Antes de selecionar os grupos comercializados salve os dados do cadastro de fornecedor. "
                            "Deseja salvar agora?"),
                          QStringLiteral("Pergunta")))
            return false;
        if (!Salva() || m_cad.Pendente() || m_cad.Chave() <= 0)
            return false;
    }
    if (Grupos().isEmpty()) {
        if (msg.Pergunta(s("Não existe nenhum grupo de produto cadastrado para selecionar como linha de distribuição. "
                           "Deseja cadastrar um grupo agora?"),
                         QStringLiteral("Pergunta")))
            AbreGrupos();
        return false;
    }
    if (m_fornecLinhas != m_cad.Chave())
        abreLinhas();
    if (m_lin.QuantidadeGravada() == 0 && !m_lin.Pendente())
        m_lin.Novo();
    sCampoFoco.clear();
    return true;
}

bool TCadFornec::SaiLinhas()
{
    if (!m_lin.Pendente())
        return true;
    if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no cadastro de grupos de produtos comercializados?."),
                                 QStringLiteral("Pergunta")))
        return m_lin.Salva();
    m_lin.Cancela();
    return true;
}

bool TCadFornec::AbreGrupos()
{
    if (!resolvePendente())
        return false;
    if (AbreCadastroGrupos)
        AbreCadastroGrupos();
    return true;
}
