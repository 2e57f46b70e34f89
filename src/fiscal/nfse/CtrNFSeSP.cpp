#include "fiscal/nfse/CtrNFSeSP.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "ui/Email.h"
#include "fiscal/nfse/comum/CtrNFSe.h"
#include "fiscal/nfse/NFse_SP.h"
#include "fiscal/nfse/comum/OrdemRpsZv.h"
#include "fiscal/nfse/PrepNFSeSP.h"

#include <QDialog>
#include <QSqlRecord>

namespace {
// São Paulo's rows, for the list's shared e-mail addressing.
const TListaNFSe kListaNFSeSP{"TAB_CAD_NFSE", "CM_COD_RPS_NFSE", "CM_RAZ_SOC", "CM_DAT_EMI DESC", "TAB_CFG_NFSE", "TFrmConfigNFSESP",
                              "ALTEROU STATUS NFSE SP PARA:"};
} // namespace

TCtrNFSeSP::TCtrNFSeSP(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens)
    : m_p(principal), m_janelas(janelas), m_msg(mensagens)
{
    AbrePagina = [this](const QString& sURL) { Janelas::AbreModal(s("TFrmImpNFSE"), m_p, nullptr, {{"sURL", sURL}}); };
}

TCtrNFSeSP::~TCtrNFSeSP() = default;

IMensagens& TCtrNFSeSP::msg() { return m_msg ? *m_msg : m_p.Mensagens(); }

bool TCtrNFSeSP::Abertura()
{
    if (PedeTexto && !EmitenteNFSe::Confere(m_p, PedeTexto, EmitenteNFSe::TTexto::Lista))
        return false;
    if (Sql::Primeiro(m_p.DBAUTO(), s("SELECT COUNT(*) FROM TAB_CFG_NFSE")).toInt() == 0) {
        const int r = AbreConfiguracao ? AbreConfiguracao() : -1;
        if (r != QDialog::Accepted) {
            if (r >= 0)
                msg().Aviso(s("É necessário configurar a NFS-e antes de utilizá-la."), kAviso);
            return false;
        }
    }
    return true;
}

bool TCtrNFSeSP::Filtra(const QDate& dIni, const QDate& dFim, const QString& sNumOS, const QString& sNome)
{
    QSqlQuery q;
    // The order's number comes through the orders' neutral source.
    const QString sel = s("SELECT * FROM TAB_CAD_NFSE ");
    if (!sNumOS.trimmed().isEmpty()) {
        bool ok = false;
        const int iNum = sNumOS.trimmed().toInt(&ok);
        if (!ok) {
            msg().Aviso(s("Apenas números para pesquisar por OS."), kAviso);
            return false;
        }
        q = Sql::Consulta(m_p.DBAUTO(), sel + s("WHERE CM_COD_OS = ? ORDER BY CM_COD_RPS_NFSE"), {OrdemRpsZv::CodigoDoNumero(m_p, iNum)});
    } else {
        q = Sql::Consulta(m_p.DBAUTO(),
                          sel + s("WHERE (CM_DAT_EMI BETWEEN ? AND ? OR CM_DAT_EMI IS NULL) AND UPPER(COALESCE(CM_RAZ_SOC, '')) "
                                  "LIKE ? ORDER BY CM_DAT_EMI DESC, CM_COD_RPS_NFSE DESC"),
                          {dIni, dFim, s("%") + sNome.trimmed().toUpper() + s("%")});
    }
    m_linhas.clear();
    while (q.next()) {
        QVariantMap l;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            l.insert(r.fieldName(i), r.value(i));
        l.insert(s("Situacao"), TabelasRpsNFSe::kSaoPaulo.Texto(l.value(s("CM_STA_TUS")).toString().trimmed()));
        l.insert(s("CM_NUM_OS"), OrdemRpsZv::Le(m_p, l.value(s("CM_COD_OS")).toInt()).sNumero);
        m_linhas.append(l);
    }
    return true;
}

std::unique_ptr<TPrepNFSeSP> TCtrNFSeSP::prep(int iCodRps)
{
    auto p = std::make_unique<TPrepNFSeSP>(m_p, m_janelas, m_msg);
    p->AbrePagina = AbrePagina;
    if (iCodRps <= 0 || !p->Carrega(iCodRps)) {
        msg().Aviso(s("Nessessário selecionar uma nota na grade."), kAviso);
        return nullptr;
    }
    p->iCodOs = p->Campo(s("CM_COD_OS")).toInt();
    p->iCodCli = p->Campo(s("CM_COD_CLI")).toInt();
    return p;
}

std::unique_ptr<TPrepNFSeSP> TCtrNFSeSP::emitida(int iCodRps, const QString& sAviso)
{
    auto p = prep(iCodRps);
    if (p && p->Texto(s("CM_STA_TUS")) != TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Emitido)) {
        msg().Aviso(sAviso, kAviso);
        return nullptr;
    }
    return p;
}

bool TCtrNFSeSP::Consulta(int iCodRps)
{
    auto p = prep(iCodRps);
    if (!p)
        return false;
    const QString sSit = p->Texto(s("CM_STA_TUS"));
    const bool bEnviada = sSit == TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Enviado);
    if (!bEnviada && sSit != TabelasRpsNFSe::kSaoPaulo.Codigo(TSituacaoRps::Emitido)) {
        msg().Aviso(s("Função disponível apenas para NFS-e já enviadas/emitidas."), kAviso);
        return false;
    }
    if (!p->Cliente().CarregaCertificado()) {
        msg().Aviso(p->Cliente().Erro(), kAviso);
        return false;
    }
    // An issued row keeps what it has: the consult only shows its page again.
    if (!p->ConsultaNaCidade(s("Não foi possível consultar a NFS-e. Tente emitir novamente."), bEnviada))
        return false;
    p->MostraPagina(false);
    return true;
}

bool TCtrNFSeSP::Cancela(int iCodRps)
{
    auto p = emitida(iCodRps, s("Função disponível apenas para NFS-e já emitidas."));
    if (!p)
        return false;
    if (!msg().Pergunta(s("Deseja cancelar essa NFS-e?"), kPergunta))
        return false;
    if (!p->Cliente().CarregaCertificado()) {
        msg().Aviso(p->Cliente().Erro(), kAviso);
        return false;
    }
    if (!p->Cliente().CancelaNFE(p->Texto(s("CM_NUM_NFE")), p->Texto(s("CM_COD_VRF"))))
        return false;
    MudancaRpsNFSe::GravaPassagem(m_p, TabelasRpsNFSe::kSaoPaulo, iCodRps, TTransicaoRpsNFSe::Cancelamento);
    return true;
}

bool TCtrNFSeSP::Imprime(int iCodRps, bool bNavegador)
{
    auto p = emitida(iCodRps, s("Função disponível apenas para NFS-e emitidas."));
    if (!p)
        return false;
    return p->Imprimir(bNavegador);
}

QString TCtrNFSeSP::EnderecoEmail(bool bEmpresa)
{
    TCtrNFSe comum(m_p, kListaNFSeSP);
    comum.PedeTexto = PedeTexto;
    return comum.EnderecoEmail(bEmpresa);
}

QVariantMap TCtrNFSeSP::Detalhes(int iCodOs) const { return TCtrNFSe(m_p, kListaNFSeSP).Detalhes(iCodOs); }

bool TCtrNFSeSP::EnviaEmail(int iCodRps, const QString& sPara)
{
    auto p = emitida(iCodRps, s("Função disponível apenas para NFS-e emitidas."));
    if (!p)
        return false;
    if (p->Texto(s("CM_NUM_NFE")).isEmpty() || p->Texto(s("CM_COD_VRF")).isEmpty()) {
        p->iCodOs = -1; // the order's number is not touched from the list
        if (!p->ConsultaNaCidade(s("Não foi possível consultar a NFS-e. Tente enviar novamente.")))
            return false;
    }
    TEmail& email = TEmail::De(m_p);
    email.Memo2 = QStringList{s("Olá,"), s("Segue o link para visualização/impressão da NFS-e (Nota fiscal de serviços)"),
                              s("LINK:") + p->EnderecoImpressao(), QString(), QString(), QString(), s("Att.")}
                      .join(QLatin1Char('\n'));
    return email.EnviaEmail(sPara, s("Nota fiscal de serviço"), QString());
}
