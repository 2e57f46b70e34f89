// The NFC-e receipt of the loaded document on the 80-mm roll: the ESC/POS one (the writer of
// ui), and the Daruma and Bematech ones through the cash's drivers. The three print the
// same content from one reading of the document; every text is composed, the engine's consult
// address and QR code (the stored document's own) included, before anything reaches a printer,
// so an error there prints nothing.
#include "fiscal/nfe/emissao/NovoModuloNFE.h"

#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Estados.h"
#include "dfe/core/QrCode.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/Rotinas.h"
#include "fiscal/nfe/emissao/ImpressorasNFCe.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"
#include "ui/EscPos.h"
#include "ui/PrintGNRDialog.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kColunasRecibo = 48;

QString tracosRecibo() { return QString(kColunasRecibo, QLatin1Char('-')); }

QString centradoRecibo(const QString& sTexto, int iColunas = kColunasRecibo)
{
    return Texto::Centraliza(s(" "), sTexto, iColunas);
}

// The label, then the value ending in the last column.
QString linhaValorRecibo(const QString& sRotulo, const QString& sValor)
{
    return TFrmNovoModuloNFE::AlinhaEsquerda(sRotulo, kColunasRecibo - int(sValor.size())) + sValor;
}

QString valorRecibo(double d) { return Texto::FormatFloat(s("0.00"), d); }
QString totalRecibo(double d) { return Texto::FormatFloat(s("#,##0.00"), d); }

QString rotuloPagamentoRecibo(zvConversao::TpcnFormaPagamento tPag)
{
    using F = zvConversao::TpcnFormaPagamento;
    switch (tPag) {
    case F::fpDinheiro: return s("DINHEIRO");
    case F::fpCheque: return s("CHEQUE");
    case F::fpCartaoCredito: return s("CARTAO CREDITO");
    case F::fpCartaoDebito: return s("CARTAO DEBITO");
    case F::fpCreditoLoja: return s("CREDITO LOJA");
    case F::fpValeAlimentacao: return s("VALE ALIMENTACAO");
    case F::fpValeRefeicao: return s("VALE REFEICAO");
    case F::fpValePresente: return s("VALE PRESENTE");
    case F::fpValeCombustivel: return s("VALE COMBUSTIVEL");
    case F::fpDuplicataMercantil: return s("DUPLICATA MERCANTIL");
    // The forms the layout took in later, Pix above all: named as the consumer paid, not "other".
    case F::fpBoletoBancario: return s("BOLETO BANCARIO");
    case F::fpDepositoBancario: return s("DEPOSITO BANCARIO");
    case F::fpPagamentoInstantaneo:
    case F::fpPagamentoInstantaneoEstatico: return s("PIX");
    case F::fpTransferenciaBancaria: return s("TRANSFERENCIA BANCARIA");
    case F::fpProgramaFidelidade: return s("PROGRAMA DE FIDELIDADE");
    case F::fpSemPagamento: return s("SEM PAGAMENTO");
    default: return s("OUTRO");
    }
}

// The receipt's content, read once from the loaded document.
struct TConteudoRecibo {
    QString sNome, sCNPJ, sIE, sEndereco1, sEndereco2;
    struct TItem {
        QString cProd, xProd, qCom, uCom, vUnCom, vProd;
    };
    QList<TItem> itens;
    bool bItens = false;
    QStringList valores;   // the value lines of the totals, the empty line last
    QStringList pagamentos; // one value line each
    QString sTroco;         // the value line, or empty
    QString sTributos;
    QStringList infCpl;     // the wrapped lines
    bool bHomologacao = false;
    QString sEmissao;       // "EMISSAO NORMAL", "EMITIDA EM CONTINGENCIA" or empty
    QString sNumero, sDataEmissao;
    QString sConsulta, sChave;
    bool bIdentificado = false;
    QString sDocumento, sNomeConsumidor;
    QString sQRCode;
    QString sProtocolo, sRecebimento;
};

TConteudoRecibo conteudoRecibo(TZvNFe& zv, bool bItens)
{
    const TNFe& nfe = zv.NotasFiscais()[0].NFe();
    TConteudoRecibo c;
    c.sNome = nfe.Emit.xNome.left(47);
    c.sCNPJ = Texto::ColocaMascaraCPFCNPJ(nfe.Emit.CNPJCPF);
    c.sIE = nfe.Emit.IE;
    if (!nfe.Emit.IM.trimmed().isEmpty())
        c.sIE += s(" IM - ") + nfe.Emit.IM;
    const TenderEmit& e = nfe.Emit.EnderEmit;
    c.sEndereco1 = e.xLgr + s(", ") + e.nro;
    c.sEndereco2 = e.xBairro + s(" - ") + e.xMun + s(" - ") + e.UF;

    const bool bContingencia =
        nfe.Ide.tpEmis == TpcnTipoEmissao::teContingencia || nfe.Ide.tpEmis == TpcnTipoEmissao::teOffLine;
    // A contingency receipt is the consumer's only proof of the items until the document is sent.
    c.bItens = bItens || bContingencia;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TProd& p = nfe.Det[i].Prod;
        c.itens.append({p.cProd, p.xProd, valorRecibo(p.qCom.ParaDouble()), p.uCom, valorRecibo(p.vUnCom),
                        valorRecibo(p.vProd.ParaDouble())});
    }

    const TICMSTot& t = nfe.Total.ICMSTot;
    const TCentavos vNF = TCentavos::DeReais(t.vNF.ParaDouble());
    const TCentavos vDesc = TCentavos::DeReais(t.vDesc.ParaDouble());
    c.valores << linhaValorRecibo(s("Qtd. Total de Itens"), QString::number(nfe.Det.Count()))
              << linhaValorRecibo(s("Valor Total R$"), totalRecibo((vNF + vDesc).Reais()));
    if (vDesc.Positivo())
        c.valores << linhaValorRecibo(s("Descontos R$"), totalRecibo(vDesc.Reais()));
    c.valores << linhaValorRecibo(s("Total a Pagar R$"), totalRecibo(vNF.Reais())) << QString();

    TCentavos pago;
    for (int i = 0; i < nfe.pag.Count(); ++i) {
        const TpagCollectionItem& pg = nfe.pag[i];
        pago = pago + TCentavos::DeReais(pg.vPag.ParaDouble());
        c.pagamentos << linhaValorRecibo(rotuloPagamentoRecibo(pg.tPag), valorRecibo(pg.vPag.ParaDouble()));
    }
    const TCentavos troco = pago - vNF;
    if (troco.Positivo())
        c.sTroco = linhaValorRecibo(s("TROCO"), valorRecibo(troco.Reais()));
    c.sTributos = linhaValorRecibo(s("Incidentes (Lei 12.741/2012)R$"), totalRecibo(t.vTotTrib.ParaDouble()));
    // The reform's taxes of the note, beside the approximate ones.
    const TIBSCBSTot& ib = nfe.Total.IBSCBSTot;
    if (ib.bInformado)
        c.sTributos += QLatin1Char('\n') + linhaValorRecibo(s("IBS R$"), totalRecibo(ib.vIBS.ParaDouble())) + QLatin1Char('\n')
                       + linhaValorRecibo(s("CBS R$"), totalRecibo(ib.vCBS.ParaDouble()));

    const QString sInfCpl = nfe.InfAdic.infCpl;
    if (!sInfCpl.trimmed().isEmpty())
        for (const QString& sLinha : Texto::QuebraTexto(sInfCpl, 45))
            c.infCpl << QString(sLinha).remove(s("#13"));

    c.bHomologacao = nfe.Ide.tpAmb == TpcnTipoAmbiente::taHomologacao;
    if (nfe.Ide.tpEmis == TpcnTipoEmissao::teNormal)
        c.sEmissao = s("EMISSAO NORMAL");
    else if (bContingencia)
        c.sEmissao = s("EMITIDA EM CONTINGENCIA");
    const QString sFormatoData = s("dd/MM/yyyy hh:mm:ss");
    // Both times on the issuing state's clock, whatever offset each was written with.
    const QString sUF = zvAuxiliar::CodigoUFParaSigla(nfe.Ide.cUF);
    const QString sXml = QString::fromUtf8(zv.NotasFiscais()[0].XMLOriginal());
    const auto noEstado = [&](const char* sTag, double dLido) {
        const QDateTime d = zvAuxiliar::HoraDoEstado(sUF, zvAuxiliar::TextoEntre(sXml, s("<%1>").arg(QLatin1String(sTag)),
                                                                               s("</%1>").arg(QLatin1String(sTag))));
        return (d.isValid() ? d : ZvUtil::DaysToDateTime(dLido)).toString(sFormatoData);
    };
    c.sNumero = s("Numero ") + QString::number(nfe.Ide.nNF) + s(" Serie ") + QString::number(nfe.Ide.serie);
    c.sDataEmissao = s("Emissao ") + noEstado("dhEmi", nfe.Ide.dEmi) + s(" - Via Consumidor");

    c.sConsulta = zv.GetURLConsultaNFCe(nfe.Ide.cUF, nfe.Ide.tpAmb).remove(s("http://"));
    const QString sChave = zvAuxiliar::CaracteresDaChave(nfe.infNFe.ID);
    c.sChave = zvAuxiliar::FormatarChaveDeAcesso(sChave);

    const QString sDoc = nfe.Dest.CNPJCPF.trimmed();
    const QString sEstrangeiro = nfe.Dest.idEstrangeiro.trimmed();
    c.bIdentificado = !sDoc.isEmpty() || !sEstrangeiro.isEmpty();
    if (sDoc.isEmpty())
        c.sDocumento = s("Id. Estrangeiro:") + nfe.Dest.idEstrangeiro;
    else
        c.sDocumento = (sDoc.size() == 11 ? s("CPF:") : s("CNPJ:")) + Texto::ColocaMascaraCPFCNPJ(sDoc);
    c.sNomeConsumidor = nfe.Dest.xNome.trimmed();

    // The QR code the signed document carries, as the authority got it (or as the customer got it
    // offline): rebuilding it would take the emission time in this computer's offset and give a
    // hash the authority never saw. Built here only for a stored XML without one.
    c.sQRCode = nfe.infNFeSupl.qrCode.trimmed();
    if (c.sQRCode.isEmpty())
        c.sQRCode = zv.GetURLQRCode(nfe.Ide.cUF, nfe.Ide.tpAmb, nfe.infNFe.ID, ZvUtil::DaysToDateTime(nfe.Ide.dEmi), t.vNF,
                                    nfe.signature.DigestValue);
    c.sProtocolo = nfe.procNFe.nProt.trimmed();
    if (!c.sProtocolo.isEmpty())
        c.sRecebimento = noEstado("dhRecbto", nfe.procNFe.dhRecbto);
    return c;
}

// The heading and item lines; Bematech's description is two columns narrower.
QString cabecalhoItensRecibo(int iDescricao)
{
    return Texto::CampoEsquerda(s("CODIGO"), 19) + s(" ") + Texto::CampoEsquerda(s("DESCRICAO"), iDescricao) + s("\n")
           + Texto::CampoEsquerda(s("QTD."), 7) + s(" ") + Texto::CampoEsquerda(s("UN"), 4) + s("X  ")
           + Texto::CampoEsquerda(s("VL_UNIT(R$)"), 24) + Texto::CampoEsquerda(s("VALOR(R$)"), 9) + s("\n") + tracosRecibo();
}

QString linhasItemRecibo(const TConteudoRecibo::TItem& i, int iDescricao)
{
    return Texto::CampoDireita(i.cProd, 19) + s(" ") + Texto::CampoDireita(i.xProd, iDescricao) + s("\n")
           + Texto::CampoDireita(i.qCom, 7) + s(" ") + Texto::CampoEsquerda(i.uCom, 4) + s("X  ")
           + Texto::CampoEsquerda(i.vUnCom, 24) + Texto::CampoDireita(i.vProd, 9);
}

QString linhasRecibo(const QStringList& l) { return l.join(QLatin1Char('\n')); }

// A block of the Daruma and Bematech receipts and whether each ends it with a line feed.
struct TBlocoRecibo {
    QString sTexto;
    bool bLFBematech = true, bLFDaruma = true;
};

// Blocks 1 to 24 (bQR false: 26 and 27) of the driver receipts.
QList<TBlocoRecibo> blocosRecibo(const TConteudoRecibo& c, bool bBematech, bool bAteQR)
{
    QList<TBlocoRecibo> b;
    const int iDescricao = bBematech ? 26 : 28;
    if (bAteQR) {
        b.append({linhasRecibo({tracosRecibo(), centradoRecibo(c.sNome), centradoRecibo(s("CNPJ - ") + c.sCNPJ),
                                centradoRecibo(s("IE - ") + c.sIE)})});
        b.append({linhasRecibo({c.sEndereco1, c.sEndereco2, tracosRecibo()}), true, false});
        b.append({linhasRecibo({centradoRecibo(s("DANFE NFC-e - Documento Auxiliar")),
                                centradoRecibo(s("da Nota Fiscal de Consumidor Eletronica")),
                                centradoRecibo(s("Não permite aproveitamento de credito de ICMS")), tracosRecibo()}),
                  true, false});
        if (c.bItens) {
            b.append({tracosRecibo(), true, false});
            b.append({cabecalhoItensRecibo(iDescricao), true, false});
            for (const TConteudoRecibo::TItem& i : c.itens)
                b.append({linhasItemRecibo(i, iDescricao), true, false});
            b.append({tracosRecibo(), true, false});
        }
        b.append({linhasRecibo(c.valores)});
        b.append({linhaValorRecibo(s("FORMA DE PAGAMENTO"), s("Valor Pago")), true, false});
        for (const QString& p : c.pagamentos)
            b.append({p, true, false});
        if (!c.sTroco.isEmpty())
            b.append({c.sTroco, true, false});
        b.append({tracosRecibo(), true, false});
        b.append({s("Informação dos Tributos Totais"), true, false});
        b.append({linhasRecibo({c.sTributos, tracosRecibo()}), true, false});
        if (!c.infCpl.isEmpty())
            b.append({linhasRecibo({c.infCpl.join(s("\r\n")), tracosRecibo()})});
        if (c.bHomologacao)
            b.append({linhasRecibo({centradoRecibo(s("EMITIDA EM AMBIENTE DE HOMOLOGACAO")), centradoRecibo(s("SEM VALOR FISCAL"))})});
        b.append({c.sEmissao.isEmpty() ? QString() : centradoRecibo(c.sEmissao)});
        b.append({linhasRecibo({centradoRecibo(c.sNumero), centradoRecibo(c.sDataEmissao)})});
        b.append({linhasRecibo({centradoRecibo(s("Consulte pela chave de acesso em")), centradoRecibo(c.sConsulta)})});
        b.append({linhasRecibo({centradoRecibo(s("CHAVE DE ACESSO")), centradoRecibo(c.sChave), tracosRecibo()}), true, false});
        if (c.bIdentificado) {
            b.append({linhasRecibo({centradoRecibo(s("CONSUMIDOR")), centradoRecibo(c.sDocumento)})});
            if (!c.sNomeConsumidor.isEmpty())
                b.append({centradoRecibo(c.sNomeConsumidor)});
        }
        QStringList consumidor;
        if (!c.bIdentificado)
            consumidor << centradoRecibo(s("CONSUMIDOR NAO IDENTIFICADO"), bBematech ? 50 : kColunasRecibo);
        b.append({linhasRecibo(consumidor << tracosRecibo())});
        b.append({centradoRecibo(s("Consulta via leitor de QR Code"))});
        return b;
    }
    if (!c.sProtocolo.isEmpty())
        b.append({linhasRecibo({centradoRecibo(s("Protocolo de Autorizacao: ") + c.sProtocolo), centradoRecibo(c.sRecebimento)})});
    b.append({tracosRecibo()});
    return b;
}

QStringList textosRecibo(const QList<TBlocoRecibo>& blocos, bool bBematech)
{
    QStringList r;
    for (const TBlocoRecibo& b : blocos)
        r << b.sTexto + ((bBematech ? b.bLFBematech : b.bLFDaruma) ? s("\n") : QString());
    return r;
}

QString falhaImpressaoRecibo(const QString& sMotivo)
{
    return s("Não foi possível imprimir a NFC-e: %1\n\nA NFC-e não foi alterada e pode ser impressa novamente.")
        .arg(sMotivo.trimmed());
}

} // namespace

QString TFrmNovoModuloNFE::AddCarater(const QString& sCaracter, int iTamanho)
{
    return Texto::AddCarater(sCaracter, iTamanho);
}

QString TFrmNovoModuloNFE::AlinhaEsquerda(const QString& sTempString, int iTamanho)
{
    return Texto::AlinhaEsquerda(sTempString, iTamanho);
}

bool TFrmNovoModuloNFE::ImpBobina80EscPos(bool bItens, const QString& sImpressora)
{
    const TConteudoRecibo c = conteudoRecibo(*m_nfe, bItens);
    TFrmEscPos escpos;
    escpos.sCaminhoImpressora = sImpressora;
    const QString sTracos = tracosRecibo();
    escpos.AdicionaLinha(sTracos);
    escpos.AdicionaLinha(QString());
    // The one justification of the receipt: the printer stays centred to the end, so the short
    // lines below come out centred and the full-width ones are unaffected.
    escpos.AdicionaLinha(s("<center>") + c.sNome);
    escpos.AdicionaLinha(s("<center>CNPJ - ") + c.sCNPJ);
    escpos.AdicionaLinha(s("<center>IE - ") + c.sIE);
    escpos.AdicionaLinha(c.sEndereco1);
    escpos.AdicionaLinha(c.sEndereco2);
    escpos.AdicionaLinha(sTracos);
    escpos.AdicionaLinha(s("<center>DANFE NFC-e - Documento Auxiliar"));
    escpos.AdicionaLinha(s("<center>da Nota Fiscal de Consumidor Eletronica"));
    escpos.AdicionaLinha(s("<center>Nao permite aproveitamento de credito de ICMS"));
    escpos.AdicionaLinha(sTracos);
    if (c.bItens) {
        escpos.AdicionaLinha(sTracos);
        escpos.AdicionaLinha(cabecalhoItensRecibo(28));
        for (const TConteudoRecibo::TItem& i : c.itens)
            escpos.AdicionaLinha(linhasItemRecibo(i, 28));
        escpos.AdicionaLinha(sTracos);
    }
    escpos.AdicionaLinha(linhasRecibo(c.valores) + s("\n"));
    escpos.AdicionaLinha(linhaValorRecibo(s("FORMA DE PAGAMENTO"), s("Valor Pago")));
    for (const QString& p : c.pagamentos)
        escpos.AdicionaLinha(p);
    if (!c.sTroco.isEmpty())
        escpos.AdicionaLinha(c.sTroco);
    escpos.AdicionaLinha(sTracos);
    escpos.AdicionaLinha(s("Informacao dos Tributos Totais"));
    escpos.AdicionaLinha(c.sTributos + s("\n") + sTracos);
    if (!c.infCpl.isEmpty())
        escpos.AdicionaLinha(c.infCpl.join(s("\r\n")) + s("\n") + sTracos + s("\n"));
    if (c.bHomologacao)
        escpos.AdicionaLinha(centradoRecibo(s("EMITIDA EM AMBIENTE DE HOMOLOGACAO")) + s("\n")
                             + centradoRecibo(s("SEM VALOR FISCAL")) + s("\n"));
    escpos.AdicionaLinha(c.sEmissao.isEmpty() ? QString() : centradoRecibo(c.sEmissao) + s("\n"));
    escpos.AdicionaLinha(centradoRecibo(c.sNumero) + s("\n") + centradoRecibo(c.sDataEmissao) + s("\n"));
    escpos.AdicionaLinha(centradoRecibo(s("Consulte pela chave de acesso em")) + s("\n<small>") + centradoRecibo(c.sConsulta)
                         + s("\n<normal>"));
    escpos.AdicionaLinha(centradoRecibo(s("CHAVE DE ACESSO")));
    escpos.AdicionaLinha(s("<small>") + centradoRecibo(c.sChave) + s("<normal>"));
    escpos.AdicionaLinha(sTracos);
    if (c.bIdentificado) {
        escpos.AdicionaLinha(centradoRecibo(s("CONSUMIDOR")) + s("\n") + centradoRecibo(c.sDocumento) + s("\n"));
        if (!c.sNomeConsumidor.isEmpty())
            escpos.AdicionaLinha(centradoRecibo(c.sNomeConsumidor) + s("\n"));
    }
    escpos.AdicionaLinha((c.bIdentificado ? QString() : centradoRecibo(s("CONSUMIDOR NAO IDENTIFICADO")) + s("\n"))
                         + sTracos + s("\n"));
    escpos.AdicionaLinha(centradoRecibo(s("Consulta via leitor de QR Code")) + s("\n"));
    try {
        escpos.AdicionaQRCode(c.sQRCode);
    } catch (const TErroEscPos&) {
        // The receipt goes on without the picture; the key above still finds the document.
    }
    if (!c.sProtocolo.isEmpty())
        escpos.AdicionaLinha(centradoRecibo(s("Protocolo de Autorizacao: ") + c.sProtocolo) + s("\n")
                             + centradoRecibo(c.sRecebimento) + s("\n"));
    escpos.AdicionaLinha(sTracos + s("\n"));
    for (int i = 0; i < 6; ++i)
        escpos.AdicionaLinha(QString());
    escpos.AdicionaLinha(s("<cut>"));
    try {
        escpos.Imprimir();
    } catch (const TErroImpressora& e) {
        m_mensagens.Aviso(falhaImpressaoRecibo(e.Texto()), kAviso);
        return false;
    }
    return true;
}

bool TFrmNovoModuloNFE::ImpDaruma(bool bItens)
{
    const TConteudoRecibo c = conteudoRecibo(*m_nfe, bItens);
    const QStringList antes = textosRecibo(blocosRecibo(c, false, true), false);
    const QStringList depois = textosRecibo(blocosRecibo(c, false, false), false);
    const QString sSemComunicacao = s("Não foi possível se comunicar com a impressora DARUMA.");
    std::unique_ptr<ImpressorasNFCe::IDaruma> daruma = ImpressorasNFCe::CriaDaruma();
    bool bComunica = false;
    try {
        bComunica = daruma && daruma->ComunicacaoOK();
    } catch (const std::exception&) {
        bComunica = false;
    }
    if (!bComunica) {
        const QString sErro = daruma ? daruma->Erro().trimmed() : QString();
        m_mensagens.Aviso(sErro.isEmpty() ? sSemComunicacao : sSemComunicacao + s("\n\n") + sErro, kAviso);
        return false;
    }
    bool bTudo = true;
    for (const QString& sBloco : antes)
        bTudo = daruma->ImprimeTexto(sBloco) && bTudo;
    // The library's own markup draws the QR code; a refusal leaves the receipt without it.
    daruma->ImprimeTexto(s("<ce><qrcode>") + c.sQRCode + s("<lmodulo>5</lmodulo></qrcode></ce>"));
    for (const QString& sBloco : depois)
        bTudo = daruma->ImprimeTexto(sBloco) && bTudo;
    bTudo = daruma->ImprimeTexto(s("\n\n\n<gui></gui>")) && bTudo;
    const QString sErro = daruma->Erro();
    try {
        daruma->Fecha();
    } catch (const TErroImpressora& e) {
        m_mensagens.Aviso(falhaImpressaoRecibo(e.Texto()), kAviso);
        return false;
    }
    if (!bTudo) {
        m_mensagens.Aviso(falhaImpressaoRecibo(sErro.isEmpty() ? s("a impressora DARUMA não recebeu todo o recibo.") : sErro),
                          kAviso);
        return false;
    }
    return true;
}

void TFrmNovoModuloNFE::CarregaConfigMP(const QString& sImpressao)
{
    const QSqlDatabase db = m_principal.DBAUTO();
    const QString sEscolhida =
        Sql::Primeiro(db,
                      s("SELECT FIRST 1 CFG.CM_NOME_CFG FROM TAB_CTR_IMP_MP CTR "
                        "JOIN TAB_IMP_MP IMP ON IMP.CM_COD_IMP_MP = CTR.CM_COD_IMP_MP "
                        "JOIN TAB_PC_IMP_MP PC ON PC.CM_COD_PC_IMP_MP = CTR.CM_COD_PC_IMP_MP "
                        "JOIN TAB_CFG_IMP_MP CFG ON CFG.CM_COD_CFG_IMP_MP = CTR.CM_COD_CFG_IMP_MP "
                        "WHERE PC.CM_NOME_PC = ? AND IMP.CM_DES_CRI = ?"),
                      {m_principal.NomePCImpCaixa(), sImpressao})
            .toString()
            .trimmed();
    CmbConfigMp.clear();
    for (const QVariantMap& l : Sql::Linhas(db, s("SELECT CM_NOME_CFG FROM TAB_CFG_IMP_MP ORDER BY CM_NOME_CFG")))
        CmbConfigMp << l.value(s("CM_NOME_CFG")).toString().trimmed();
    iCmbConfigMp = CmbConfigMp.isEmpty() ? -1 : std::max(0, int(CmbConfigMp.indexOf(sEscolhida)));
}

bool TFrmNovoModuloNFE::ImpBematech(bool bItens)
{
    const TConteudoRecibo c = conteudoRecibo(*m_nfe, bItens);
    CarregaConfigMP(s("NFCE"));
    const QVariantMap l =
        iCmbConfigMp < 0 ? QVariantMap()
                         : Sql::PrimeiraLinha(m_principal.DBAUTO(),
                                              s("SELECT FIRST 1 * FROM TAB_CFG_IMP_MP WHERE CM_NOME_CFG = ?"),
                                              {CmbConfigMp.at(iCmbConfigMp)});
    if (l.isEmpty()) {
        m_mensagens.Aviso(s("A configuração de impressora Bematech informada não foi encontrada. Selecione a "
                            "configuração desse computador novamente."),
                          kAviso);
        return false;
    }
    ImpressorasNFCe::TConfigBematech cfg;
    cfg.sPorta = l.value(s("CM_POR_TA")).toString().trimmed();
    cfg.iModelImp = l.value(s("CM_MOD_ELO")).toInt();
    cfg.iMilimetrosPapel = l.value(s("CM_MM_PAPEL")).toInt();
    cfg.iLrgBarras = l.value(s("CM_LRG_BAR")).toInt();
    cfg.iAlturaBarras = l.value(s("CM_ALT_BAR")).toInt();
    cfg.iPosCaracteresBarras = l.value(s("CM_POS_CAR_BAR")).toInt();
    cfg.iFonte = l.value(s("CM_FONT_BAR")).toInt();
    cfg.iMargem = l.value(s("CM_MRG_BAR")).toInt();
    cfg.iModeloBarra = l.value(s("CM_MOD_ELO_BAR")).toString().trimmed().toInt();
    cfg.iPulaLinhas = l.value(s("CM_PULA_LIN")).toInt();

    const QString sFalha = s("FALHA ao imprimir, verifique as configurações/comunicação e tente novamente.");
    std::unique_ptr<ImpressorasNFCe::IBematech> mp = ImpressorasNFCe::CriaBematech(cfg);
    if (!mp || !mp->AbreComunicacao()) {
        mp.reset();
        if (ImpressorasNFCe::EsperaNovaTentativa > 0) {
            QEventLoop espera;
            QTimer::singleShot(ImpressorasNFCe::EsperaNovaTentativa, &espera, &QEventLoop::quit);
            espera.exec();
        }
        mp = ImpressorasNFCe::CriaBematech(cfg);
        if (!mp || !mp->AbreComunicacao()) {
            const QString sErro = mp ? mp->Erro().trimmed() : QString();
            m_mensagens.Aviso(sErro.isEmpty() ? sFalha : sFalha + s("\n\n") + sErro, kAviso);
            return false;
        }
    }
    try {
        bool bTudo = true;
        const auto envia = [&](const QStringList& blocos) {
            for (const QString& sBloco : blocos) {
                mp->ImprimeReco(sBloco);
                bTudo = mp->Ok() && bTudo;
            }
        };
        envia(textosRecibo(blocosRecibo(c, true, true), true));
        if (Instalacao::Existe(s("QRCODEBEMATECH.TXT"))) {
            mp->ImprimeQRCode(c.sQRCode, 1, 1, 10, 0, 10);
        } else {
            // This process's own picture: two stations never print each other's QR code.
            const QString sBmp = ArquivoTemporario(s("QRCODE.BMP"));
            if (QrCode::GravaBmp(c.sQRCode, sBmp))
                mp->ImprimirBitmap(sBmp);
        }
        envia(textosRecibo(blocosRecibo(c, true, false), true));
        const QString sErro = mp->Erro();
        mp->Guilhotina(cfg.iPulaLinhas);
        bTudo = mp->Ok() && bTudo;
        if (!bTudo) {
            m_mensagens.Aviso(falhaImpressaoRecibo(sErro.isEmpty() ? mp->Erro() : sErro), kAviso);
            return false;
        }
    } catch (const TErroImpressora& e) {
        m_mensagens.Aviso(falhaImpressaoRecibo(e.Texto()), kAviso);
        return false;
    }
    return true;
}
