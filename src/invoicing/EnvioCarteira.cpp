// The send to the portfolio and its debt acknowledgement.
#include "invoicing/EnvioCarteira.h"

#include "invoicing/Caixa.h"
#include "invoicing/FrmDMImpEnvioCarteira.h"
#include "devices/ImpressaoCaixa.h"
#include "core/StatusDocumento.h"
#include "core/TipoFatura.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

namespace {

bool ehOrdemEnvioCarteira(const QString& sTipo)
{
    return sTipo == QLatin1String("OS") || sTipo == QLatin1String("FRANQUIA");
}

// The customer's row and what he has in the portfolio; bTrava locks the row for the send.
TClienteCarteira leClienteEnvioCarteira(TDMPrincipal& p, int iCodCli, bool bTrava)
{
    TClienteCarteira c;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA, CM_LIM_CSG FROM TAB_CAD_CLI "
                                               "WHERE CM_COD_CLI = ?")
                                    + (bTrava ? QStringLiteral(" WITH LOCK") : QString()),
                                {iCodCli});
    if (q.next()) {
        c.bExiste = true;
        c.sRazao = q.value(0).toString();
        c.sCnpj = q.value(1).toString();
        c.sPessoa = q.value(2).toString();
        c.iLimite = TCentavos::DeColuna(q.value(3));
    }
    q.finish();
    c.iCarteira = TCaixa(p).TotalCarteira(iCodCli);
    return c;
}

} // namespace

TEnvioCarteira::TEnvioCarteira(TDMPrincipal& principal) : m_p(principal) {}

QString TEnvioCarteira::kMsgLimite()
{
    return s("O limite disponível do cliente é insuficiente para realizar o envio para CARTEIRA.\r"
             "Você pode alterar o limite do cliente clicando em: VER CADASTRO.");
}

QString TEnvioCarteira::kMsgOutroCaixa()
{
    return s("Esse envio parece estar sendo processado por outro caixa. Verifique e/ou tente novamente.");
}

QString TEnvioCarteira::StatusOrigem() const
{
    return bCaixaAuto ? Codigo(TStatusDocumento::EmAberto) : Codigo(TStatusDocumento::Caixa);
}

TClienteCarteira TEnvioCarteira::Cliente() const
{
    return leClienteEnvioCarteira(m_p, iCodCli, false);
}

TRepresentanteCarteira TEnvioCarteira::Representante() const
{
    TRepresentanteCarteira r;
    if (iCodRepre > 0) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_NOM_REP, CM_CPF_REP FROM TAB_CAD_REP WHERE CM_COD_REP = ? AND CM_COD_CLI = ?"),
                                    {iCodRepre, iCodCli});
        if (q.next()) {
            r.iCodRep = iCodRepre;
            r.sNome = q.value(0).toString();
            r.sCpf = q.value(1).toString();
            return r;
        }
    }
    r.sNome = s("O PRÓPRIO");
    r.sCpf = QStringLiteral("99999999999");
    return r;
}

TDocumentoCarteira TEnvioCarteira::Documento(const QString& sStatus) const
{
    const TEnvioCaixa e = TCaixa(m_p).LeEnvio(sTipo, iCodPK, sStatus);
    TDocumentoCarteira d;
    if (!e.Valido())
        return d;
    d.sTipo = e.sTipo;
    d.iCodPK = e.iCodPK;
    d.iCodCli = e.iCodCli;
    d.sNumero = e.sNumero;
    d.sCliente = e.sCliente;
    d.sComplemento = e.sComplemento;
    d.iTotal = e.iTotal;
    // Deposits are taken for orders and sales only: a receipt's key is no sale's key.
    if (d.sTipo != QLatin1String("RECIBO")) {
        const bool bOrdem = ehOrdemEnvioCarteira(d.sTipo);
        d.iSinal = TCentavos::DeColuna(Sql::Primeiro(
            m_p.DBAUTO(),
            QStringLiteral("SELECT COALESCE(SUM(P.CM_VAL_PGT), 0) FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA IN "
                           "(SELECT F.CM_COD_FATURA FROM TAB_FATURA F JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA "
                           "WHERE F.CM_TIPO_FATURA = ? AND ")
                + (bOrdem ? QStringLiteral("I.CM_COD_OS = ? AND I.CM_COD_VND = -1)") : QStringLiteral("I.CM_COD_VND = ? AND I.CM_COD_OS = -1)")),
            {Codigo(TTipoFatura::Sinal), d.iCodPK}));
    }
    return d;
}

bool TEnvioCarteira::Enviar()
{
    IMensagens& msg = m_p.Mensagens();
    TDocumentoCarteira d = Documento();
    if (!d.Valido()) {
        msg.Aviso(kMsgOutroCaixa(), kAviso);
        return false;
    }
    if (Cliente().Disponivel() < d.Envio()) {
        msg.Aviso(kMsgLimite(), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Confirma envio para CARTEIRA?"), kPergunta))
        return false;

    TCaixa caixa(m_p);
    caixa.iCodCxa = iCodCxa;
    caixa.EsperaAleatoria();
    {
        TUnitOfWork u(m_p.DBAUTO());
        // Another station sending a document of this customer waits here until this one is done.
        const TClienteCarteira c = leClienteEnvioCarteira(m_p, iCodCli, true);
        d = Documento();
        if (!d.Valido() || !caixa.Reivindica(sTipo, Codigo(TStatusDocumento::Carteira), iCodPK, StatusOrigem())) {
            msg.Aviso(kMsgOutroCaixa(), kAviso);
            return false;
        }
        if (c.Disponivel() < d.Envio()) {
            msg.Aviso(kMsgLimite(), kAviso);
            return false;
        }
        // The acknowledgement of the debt, as the sending leaves it, prints after the commit (the
        // outermost unit's), never for a sending rolled back; it holds its own copies, since this
        // object may be gone by then.
        TReciboCarteira recibo;
        recibo.cliente = Cliente();
        recibo.representante = Representante();
        recibo.documento = Documento(Codigo(TStatusDocumento::Carteira));
        u.AposConfirmar([&principal = m_p, recibo] {
            try {
                ImpressaoCaixa::Imprime(principal, s("ENVIO PARA CARTEIRA"), s("Deseja imprimir o ENVIO PARA CARTEIRA?"),
                                        TEnvioCarteira(principal).Rotinas(recibo));
            } catch (const TErroImpressora& e) {
                // The document is in the portfolio already; the acknowledgement can be printed again.
                principal.Mensagens().Erro(e.Texto(), QStringLiteral("ERRO"));
            }
        });
        u.Confirma();
    }
    return true;
}

QString TEnvioCarteira::TextoDivida(TSaidaDivida saida, const TDocumentoCarteira& d)
{
    // Each output's own words: the prefix, then the kind ("FRANQUIA", "OS", "VENDA"; a receipt has
    // none).
    struct TPalavras {
        const char* prefixo;
        const char* franquia;
        const char* os;
        const char* venda;
    };
    static const TPalavras kRelatorio{"RECONHECO E PAGAREI A DÍVIDA REFERENTE A ", "ORDEM DE SERVICO NÚMERO:",
                                      "ORDEM DE SERVICO NÚMERO:", "VENDA NÚMERO:"};
    static const TPalavras kBobina{"RECONHECO E PAGAREI A DIVIDA REFERENTE A ", "FRANQUIA DA ORDEM DE SERVICO NUMERO:",
                                   "ORDEM DE SERVICO NR:", "VENDA NR:"};
    static const TPalavras kBobina89{"RECONHECO E PAGAREI A DIVIDA REFERENTE A ", "FRANQUIA DA ORDEM DE SERVICO NUMERO:",
                                     "ORDEM DE SERVICO NUMERO:", "VENDA NUMERO:"};
    static const TPalavras kTermica{"RECONHECO E PAGAREI A DÍVIDA REFERENTE À ", "FRANQUIA DA ORDEM DE SERVICO NUMERO:",
                                    "ORDEM DE SERVIÇO NR:", "VENDA NR:"};
    const TPalavras& p = saida == TSaidaDivida::Relatorio ? kRelatorio
                         : saida == TSaidaDivida::Bobina  ? kBobina
                         : saida == TSaidaDivida::Bobina89 ? kBobina89
                                                           : kTermica;
    const char* palavras = d.sTipo == QLatin1String("FRANQUIA") ? p.franquia
                           : d.sTipo == QLatin1String("OS")     ? p.os
                           : d.sTipo == QLatin1String("VENDA")  ? p.venda
                                                                : "";
    const QString valor = saida == TSaidaDivida::Relatorio ? s("NO VALOR DE:") + d.iTotal.Texto()
                                                           : s("NO VALOR DE: R$ ") + d.iTotal.Texto();
    return QString::fromUtf8(p.prefixo) + QString::fromUtf8(palavras) + QLatin1Char(' ') + d.sNumero + QLatin1Char(' ')
           + d.sComplemento + QLatin1Char(' ') + valor;
}

TRotinasRecibo TEnvioCarteira::Rotinas(const TReciboCarteira& recibo)
{
    auto dados = std::make_shared<TReciboCarteira>(recibo);
    auto completo = [this, dados]() -> const TReciboCarteira& {
        if (!dados->emissao.isValid())
            dados->emissao = m_p.DataServidor();
        return *dados;
    };
    TRotinasRecibo r;
    r.texto = [this, completo](TPrintGNRDialog& imp, int iColunas) { EscreveRecibo(imp, iColunas, completo()); };
    r.blocos48 = [this, completo] { return BlocosRecibo(completo()); };
    r.tinta = [this, completo](int iCopias) {
        TFrmDMImpEnvioCarteira modulo(m_p);
        modulo.recibo = completo();
        modulo.iQtdcopias = iCopias;
        modulo.Imprimir();
    };
    return r;
}

void TEnvioCarteira::EscreveRecibo(TPrintGNRDialog& imp, int iColunas, const TReciboCarteira& recibo)
{
    using namespace Texto;
    const int w = iColunas;
    const bool b89 = w >= 60;
    auto linha = [&imp](const QString& t) {
        if (!t.isEmpty())
            imp.AddString(RemoveAcentos(t), 1);
        imp.WriteStr();
        imp.CR();
        imp.LF();
    };
    if (w <= 32)
        m_p.ImprimeCabecalho56mm(imp, false);
    else if (w <= 40)
        m_p.ImprimeCabecalho75mm(imp, false);
    else if (w <= 48)
        m_p.ImprimeCabecalho80mm(imp, false);
    else
        m_p.ImprimeCabecalho89mm(imp, false);
    linha(QString());
    linha(Centraliza(QStringLiteral("-"), QStringLiteral("DADOS DO CLIENTE"), w));
    const bool bJ = recibo.cliente.Juridica();
    // A label and its value filled or cut to the width (the 89 mm roll prints the value whole).
    const auto rotulado = [&](const QString& rotulo, const QString& valor) {
        return rotulo + (b89 ? valor : AlinhaEsquerda(valor, w - int(rotulo.size())));
    };
    linha(rotulado(bJ ? s("Razão: ") : s("Nome: "), recibo.cliente.sRazao));
    linha(rotulado(bJ ? s("CNPJ: ") : s("CPF: "), ColocaMascaraCPFCNPJ(recibo.cliente.sCnpj)));
    if (!recibo.representante.Proprio()) {
        // Cut to the line, so the name never runs over the roll's edge.
        const QString rotulo = s("Representado por: ");
        linha(rotulo + AlinhaEsquerda(recibo.representante.sNome, w - int(rotulo.size())));
        linha(s("CPF: ") + AlinhaEsquerda(ColocaMascaraCPFCNPJ(recibo.representante.sCpf), w - 5));
    }
    linha(QString());
    linha(AddCarater(QStringLiteral("-"), w));
    m_p.ImprimeObs(TextoDivida(b89 ? TSaidaDivida::Bobina89 : TSaidaDivida::Bobina, recibo.documento), w, imp, 1);
    for (int i = 0; i < 3; ++i)
        linha(QString());
    linha(Centraliza(QStringLiteral(" "), AddCarater(QStringLiteral("_"), 30), w));
    if (!recibo.representante.Proprio())
        linha(Centraliza(QStringLiteral(" "), recibo.representante.sNome.left(w), w));
    linha(Centraliza(QStringLiteral(" "), recibo.cliente.sRazao.left(w), w));
    linha(QString());
    linha(QStringLiteral("EMISSAO: ") + recibo.emissao.toString(QStringLiteral("dd/MM/yyyy")));
    linha(AddCarater(QStringLiteral("-"), w));
    for (int i = 0; i < 5; ++i)
        imp.LF();
    imp.Guilhotina();
}

QStringList TEnvioCarteira::BlocosRecibo(const TReciboCarteira& recibo)
{
    using namespace Texto;
    constexpr int w = 48;
    const QString fim = QStringLiteral("\n");
    const QString tracos = AddCarater(QStringLiteral("-"), w);
    const bool bJ = recibo.cliente.Juridica();
    const QString rotNome = bJ ? s("Razão:") : s("Nome:");
    const QString rotDoc = bJ ? s("CNPJ:") : s("CPF:");
    QString b2 = Centraliza(QStringLiteral("-"), QStringLiteral("DADOS DO CLIENTE"), w) + fim
                 + rotNome + AlinhaEsquerda(recibo.cliente.sRazao, w - int(rotNome.size())) + fim + rotDoc
                 + AlinhaEsquerda(ColocaMascaraCPFCNPJ(recibo.cliente.sCnpj), w - int(rotDoc.size())) + fim;
    if (!recibo.representante.Proprio())
        b2 += s("Representado por:") + fim + recibo.representante.sNome.left(w) + fim + s("CPF: ")
              + ColocaMascaraCPFCNPJ(recibo.representante.sCpf) + fim;
    b2 += tracos + fim;
    const QString divida = TextoDivida(TSaidaDivida::Termica, recibo.documento).remove(QLatin1Char('\r'));
    for (const QString& l : QuebraTexto(divida, w))
        b2 += l.trimmed() + fim;
    QString b3 = fim + fim + fim + fim + Centraliza(QStringLiteral(" "), AddCarater(QStringLiteral("_"), 38), w) + fim;
    if (!recibo.representante.Proprio())
        b3 += Centraliza(QStringLiteral(" "), recibo.representante.sNome.left(w), w) + fim;
    b3 += Centraliza(QStringLiteral(" "), recibo.cliente.sRazao.left(w), w) + fim + fim + QStringLiteral("EMISSAO: ")
          + recibo.emissao.toString(QStringLiteral("dd/MM/yyyy")) + fim + tracos + fim;
    return {m_p.ImprimeCabecalhoBematech(false), b2, b3};
}
