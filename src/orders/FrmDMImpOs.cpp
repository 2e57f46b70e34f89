#include "orders/FrmDMImpOs.h"
#include "orders/ImpOrcAvulso.h"

#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/SqlLinhas.h"
#include "orders/FotosOs.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <algorithm>

namespace {

QVariantMap primeiraImpOs(TDMPrincipal& p, const QString& sql, const QVariantList& valores)
{
    return Sql::PrimeiraLinha(p.DBAUTO(), sql, valores);
}

QList<QVariantMap> todasImpOs(TDMPrincipal& p, const QString& sql, const QVariantList& valores)
{
    return Sql::Linhas(p.DBAUTO(), sql, valores);
}

QString txtImpOs(const QVariantMap& m, const char* c)
{
    return m.value(QString::fromLatin1(c)).toString().trimmed();
}

double numImpOs(const QVariantMap& m, const char* c)
{
    return m.value(QString::fromLatin1(c)).toDouble();
}

QString dinImpOs(double v)
{
    return Texto::FormatFloat(s("#,##0.00"), v);
}

QString dataImpOs(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(s("dd/MM/yyyy")) : QString();
}

QString horaImpOs(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QTime t = v.toTime();
    return t.isValid() ? t.toString(s("hh:mm")) : v.toString().trimmed();
}

QString qtdImpOs(double v)
{
    return Texto::FloatToStr(v);
}

QString juntaImpOs(const QStringList& partes, const QString& sep)
{
    QStringList l;
    for (const QString& t : partes)
        if (!t.trimmed().isEmpty())
            l << t.trimmed();
    return l.join(sep);
}

} // namespace

QString TFrmDMImpOS::Layout(ImpOS tipo, bool bPercDesconto, bool bDeclaracao, bool bTimbrado)
{
    switch (tipo) {
    case ImpOS::OSInteira:
        return s("OSInteira") + (bDeclaracao ? s("Canhoto") : QString()) + (bPercDesconto ? s("Desconto") : QString())
               + (bTimbrado ? s("Timbrado") : QString());
    case ImpOS::OSEconomica:
        return s("OSEconomica") + (bDeclaracao ? s("Canhoto") : QString()) + (bPercDesconto ? s("Desconto") : QString());
    case ImpOS::OSInterna:
        return s("OSInterna");
    case ImpOS::OSReduzida:
        return s("OSReduzida");
    case ImpOS::OSSeguradora:
        return s("OSSeguradora");
    }
    return s("OSInteira");
}

QString TFrmDMImpOS::LayoutEscolhido() const
{
    const bool bTimbrado = TipoImpressao == ImpOS::OSInteira && QFile::exists(Instalacao::Arquivo(s("Timbrado.ini")));
    return Layout(TipoImpressao, bPercDesconto, bDeclaracao, bTimbrado);
}

void TFrmDMImpOS::CarregaDados()
{
    TDMPrincipal& p = m_p;
    Os = primeiraImpOs(p, s("SELECT * FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOS});
    const int iCodCli = Os.value(s("CM_COD_CLI")).toInt();
    if (bOrcAvulso) {
        // A walk-in budget keeps its customer on the budget itself: read from there, so no stand-in
        // customer row is ever written to the shared customer table.
        Cli = ImpOrcAvulso::Pessoa(Os);
        Vec = primeiraImpOs(p,
                            s("SELECT V.*, M.CM_MONTADORA AS MONTADORA FROM TAB_CTR_CLI_VEC V LEFT JOIN TAB_MONTADORA M "
                              "ON M.CM_COD_MONTADORA = V.CM_COD_MONTADORA WHERE V.CM_NUM_ORC = ?"),
                            {iCodOS});
    } else {
        Cli = primeiraImpOs(p, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
        Vec = primeiraImpOs(p,
                            s("SELECT V.*, M.CM_MONTADORA AS MONTADORA FROM TAB_CTR_CLI_VEC V LEFT JOIN TAB_MONTADORA M "
                              "ON M.CM_COD_MONTADORA = V.CM_COD_MONTADORA WHERE V.CM_COD_CTR = ?"),
                            {Os.value(s("CM_CTR_VEC")).toInt()});
    }
    // Calculated customer fields.
    QString sEnd = txtImpOs(Cli, "CM_END_CLI");
    if (!txtImpOs(Cli, "CM_NUM_END").isEmpty())
        sEnd += s(", ") + txtImpOs(Cli, "CM_NUM_END");
    if (!txtImpOs(Cli, "CM_COM_PLE").isEmpty())
        sEnd += s("- ") + txtImpOs(Cli, "CM_COM_PLE");
    Cli.insert(s("End"), sEnd);
    Cli.insert(s("tel"), juntaImpOs({txtImpOs(Cli, "CM_TEL1_CLI"), txtImpOs(Cli, "CM_TEL2_CLI"), txtImpOs(Cli, "CM_TC1_CLI"),
                                     txtImpOs(Cli, "CM_TCM_CLI")},
                                    s(" / ")));
    Cli.insert(s("Representante"), sRepresentante);
    const QString sPessoa = txtImpOs(Cli, "CM_PES_SOA");
    if (!sPessoa.isEmpty()) {
        const QString doc = Texto::NumeroCnpjCpf(txtImpOs(Cli, "CM_CNPJ_CLI"));
        QString m;
        if (sPessoa == s("F") && doc.size() == 11)
            m = doc.left(3) + s(".") + doc.mid(3, 3) + s(".") + doc.mid(6, 3) + s("-") + doc.mid(9);
        else if (sPessoa != s("F") && doc.size() == 14)
            m = doc.left(2) + s(".") + doc.mid(2, 3) + s(".") + doc.mid(5, 3) + s("/") + doc.mid(8, 4) + s("-") + doc.mid(12);
        if (!m.isEmpty())
            Cli.insert(s("CM_CNPJ_CLI"), m);
    }

    Aut = primeiraImpOs(p, s("SELECT FIRST 1 * FROM TAB_CAD_AUT"), {});
    QString sEndAut = txtImpOs(Aut, "CM_END");
    if (!txtImpOs(Aut, "CM_NUM_END").isEmpty())
        sEndAut += s(", ") + txtImpOs(Aut, "CM_NUM_END");
    Aut.insert(s("End"), sEndAut);

    Produtos = todasImpOs(p, s("SELECT * FROM TAB_PEC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_POS"), {iCodOS});
    Servicos = todasImpOs(p, s("SELECT * FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"), {iCodOS});
    Defeitos = todasImpOs(p, s("SELECT * FROM TAB_CAD_DEF WHERE CM_COD_OS = ? ORDER BY CM_COD_DEF"), {iCodOS});
    percentuais();

    // Product location and description, services column.
    const QString sTipLocal =
        Sql::Primeiro(p.DBAUTO(), s("SELECT FIRST 1 CM_TIP_LOCAL FROM TAB_CON_FIG")).toString().trimmed();
    for (QVariantMap& l : Produtos) {
        l.insert(s("Descricao"), bcodprod ? txtImpOs(l, "CM_COD_PEC") + s(" - ") + txtImpOs(l, "CM_DES_PEC")
                                          : txtImpOs(l, "CM_DES_PEC"));
        QString sLocal;
        const int iEst = l.value(s("CM_COD_EST")).toInt();
        if (iEst > 0) {
            const QVariantMap prod = primeiraImpOs(p, s("SELECT CM_LOC_EST, CM_COD_LOC FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iEst});
            if (!prod.isEmpty()) {
                if (sTipLocal != s("AT"))
                    sLocal = txtImpOs(prod, "CM_LOC_EST");
                else if (prod.value(s("CM_COD_LOC")).toInt() >= 1)
                    sLocal = Sql::Primeiro(p.DBAUTO(), s("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD WHERE CM_COD_LOCAL = ?"),
                                           {prod.value(s("CM_COD_LOC")).toInt()})
                                 .toString()
                                 .trimmed();
            }
        }
        l.insert(s("Local"), sLocal);
    }
    for (QVariantMap& l : Servicos) {
        QString sFun;
        if (sTituloProfTip != s("PROFISSIONAL"))
            sFun = txtImpOs(l, "CM_TIP_SV").left(50);
        else if (Sql::Primeiro(p.DBAUTO(),
                               s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_OS = ? AND CM_TIPO = 'SERV' AND CM_COD_PK = ?"),
                               {iCodOS, l.value(s("CM_COD_SOS"))})
                     .toInt()
                 >= 2)
            sFun = s("MULTIPLOS");
        else
            sFun = Sql::Primeiro(p.DBAUTO(), s("SELECT CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"),
                                 {l.value(s("CM_COD_FUN")).toInt()})
                       .toString()
                       .trimmed();
        l.insert(s("FunTipo"), sFun);
    }

    // Payments.
    Pagamentos.clear();
    sNumFatura.clear();
    if (bImpPgt) {
        const QVariant fatura =
            Sql::Primeiro(p.DBAUTO(), s("SELECT FIRST 1 CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_OS = ?"), {iCodOS});
        if (fatura.isValid() && !fatura.isNull()) {
            Pagamentos = todasImpOs(p, s("SELECT * FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_COD_PGT"), {fatura.toInt()});
            sNumFatura = Sql::Primeiro(p.DBAUTO(), s("SELECT CM_NUM_ERO FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura.toInt()})
                             .toString()
                             .trimmed();
        }
        if (txtImpOs(Os, "CM_STA_TUS") == Codigo(TStatusDocumento::Carteira))
            Pagamentos << QVariantMap{{s("CM_DAT_PGT"), Os.value(s("CM_DAT_ENV_CARTEIRA"))},
                                      {s("CM_TIP_PGT"), Codigo(TStatusDocumento::Carteira)},
                                      {s("CM_BOM_PAR"), Os.value(s("CM_DAT_SAI"))},
                                      {s("CM_COD_PGT"), -1},
                                      {s("CM_VAL_PGT"), Os.value(s("CM_VAL_TOT"))},
                                      {s("CM_COD_CARD"), -1}};
    }
    for (QVariantMap& l : Pagamentos) {
        const QString sTipo = txtImpOs(l, "CM_TIP_PGT");
        QString sData = dataImpOs(l.value(s("CM_DAT_PGT"))), sDet, sNome;
        static const QHash<QString, QString> nomes = {{Codigo(TFormaPagamento::Dinheiro), s("DINHEIRO")},
                                                      {Codigo(TStatusDocumento::Carteira), s("CARTEIRA")},
                                                      {Codigo(TFormaPagamento::Cartao), s("CARTÃO")},
                                                      {Codigo(TFormaPagamento::Cheque), s("CHEQUE")},
                                                      {Codigo(TFormaPagamento::Boleto), s("BOLETO")},
                                                      {Codigo(TFormaPagamento::Vale), s("VALE")},
                                                      {Codigo(TFormaPagamento::Troco), s("TROCO")},
                                                      {Codigo(TFormaPagamento::Previsto), s("PREVISTO")},
                                                      {Codigo(TFormaPagamento::Deposito), s("DEP. DOC. TED.")}};
        sNome = nomes.value(sTipo);
        if (sTipo == Codigo(TStatusDocumento::Carteira))
            sData = s("--");
        else if (sTipo == Codigo(TFormaPagamento::Cartao))
            sDet = Sql::Primeiro(p.DBAUTO(), s("SELECT CM_BND_CARD FROM TAB_CAD_CARD WHERE CM_COD_CARD = ?"),
                                 {l.value(s("CM_COD_CARD")).toInt()})
                       .toString()
                       .trimmed()
                   + s(" ") + txtImpOs(l, "CM_TIP_CARD") + s(" Nº aut: ") + txtImpOs(l, "CM_NUM_APR");
        else if (sTipo == Codigo(TFormaPagamento::Cheque))
            sDet = s("Nº: ") + txtImpOs(l, "CM_NUM_CHQ") + s(" - ") + txtImpOs(l, "CM_NOM_BCO") + s(" Ag: ")
                   + txtImpOs(l, "CM_NUM_AGC");
        else if (sTipo == Codigo(TFormaPagamento::Boleto))
            sDet = s("Nº: ") + (txtImpOs(l, "CM_NOS_NUM").isEmpty() ? txtImpOs(l, "CM_NUM_CHQ") : txtImpOs(l, "CM_NOS_NUM"))
                   + s(" ") + txtImpOs(l, "CM_NOM_BCO");
        else if (sTipo == Codigo(TFormaPagamento::Vale))
            sDet = s("Nº: ") + txtImpOs(l, "CM_NUM_CHQ");
        const bool bSemBom = sTipo == Codigo(TFormaPagamento::Vale) || sTipo == Codigo(TFormaPagamento::Dinheiro)
                             || sTipo == Codigo(TStatusDocumento::Carteira) || sTipo == Codigo(TFormaPagamento::Duplicata);
        QString sSitu = txtImpOs(l, "CM_BAX_PGT") == s("S") || sTipo == Codigo(TFormaPagamento::Cartao)
                                || sTipo == Codigo(TFormaPagamento::Vale)
                            ? s("RECEBIDO")
                            : s("À RECEBER");
        if (sTipo == Codigo(TStatusDocumento::Carteira))
            sSitu.clear();
        l.insert(s("DATA"), sData);
        l.insert(s("tipopgt"), sNome);
        l.insert(s("Detalhes"), sDet);
        l.insert(s("bompar"), bSemBom ? s("---") : dataImpOs(l.value(s("CM_BOM_PAR"))));
        l.insert(s("situ"), sSitu);
        l.insert(s("VALPGT"), numImpOs(l, "CM_VAL_PGT"));
        l.insert(s("OBS"), txtImpOs(l, "CM_OBS"));
    }
    ArCond = primeiraImpOs(p, s("SELECT FIRST 1 * FROM TAB_CAD_AR WHERE CM_COD_OS = ? ORDER BY CM_COD_AR"), {iCodOS});
    bArCond = !ArCond.isEmpty();

    Fotos.clear();
    FotosIlegiveis.clear();
    if (bComFotos && TemPaginaFotos(TipoImpressao))
        carregaFotos();
}

QImage TFrmDMImpOS::ImagemFoto(const QByteArray& conteudo, int iLado)
{
    // Read from memory, never through a file: stations share the installation folder, and a
    // customer's pictures are not left where any of them can open them. A large photo is decoded
    // straight to the size the page needs, so a long album does not hold every camera picture
    // whole at once.
    QBuffer b;
    b.setData(conteudo);
    if (conteudo.isEmpty() || !b.open(QIODevice::ReadOnly))
        return {};
    QImageReader leitor(&b);
    leitor.setAutoTransform(true);
    const QSize tamanho = leitor.size();
    if (tamanho.isValid() && std::max(tamanho.width(), tamanho.height()) > iLado)
        leitor.setScaledSize(tamanho.scaled(iLado, iLado, Qt::KeepAspectRatio));
    return leitor.read();
}

void TFrmDMImpOS::carregaFotos()
{
    // The photo database out of reach: told once (by Conecta), and the print goes on without them.
    TFotosOs fotos(m_p, iCodOS);
    if (!fotos.Conecta())
        return;
    for (const TFotosOs::TFoto& f : fotos.Lista()) {
        const QImage img = ImagemFoto(f.conteudo);
        const QString sTitulo = f.sTitulo.trimmed();
        if (img.isNull()) {
            // One unreadable picture leaves the others and the document to print.
            FotosIlegiveis << (sTitulo.isEmpty() ? s("foto %1").arg(f.iCodigo) : sTitulo);
            continue;
        }
        Fotos.append({f.iCodigo, sTitulo, img});
    }
    if (!FotosIlegiveis.isEmpty())
        m_p.Mensagens().Aviso(s("Estas fotos não puderam ser lidas e não serão impressas:\r") + FotosIlegiveis.join(s("\r")),
                              kAviso);
}

void TFrmDMImpOS::percentuais()
{
    const double pcs = numImpOs(Os, "CM_VAL_PCS"), svs = numImpOs(Os, "CM_VAL_SVS");
    const double desPc = numImpOs(Os, "CM_DES_PC"), desSv = numImpOs(Os, "CM_DES_SV"), des = numImpOs(Os, "CM_VAL_DES");
    const double sub = pcs + svs;
    Os.insert(s("Subtotal"), sub);
    Os.insert(s("Descontos"), des + desPc + desSv);
    // A kind's lines take its own discount and the kind's share of the general one (by its value),
    // so the lines' net values add up to what the document charges.
    const auto perc = [&](double desProprio, double val) {
        if (!(val > 0))
            return 0.0;
        const double parteGeral = des > 0 && sub > 0 ? des * val / sub : 0.0;
        return (std::max(desProprio, 0.0) + parteGeral) * 100 / val;
    };
    const double pPc = perc(desPc, pcs), pSv = perc(desSv, svs);
    for (QVariantMap& l : Produtos) {
        l.insert(s("PercDesconto"), pPc);
        l.insert(s("ValLiq"), numImpOs(l, "CM_VAL_TOT") - numImpOs(l, "CM_VAL_TOT") * pPc / 100);
    }
    for (QVariantMap& l : Servicos) {
        l.insert(s("PercDesconto"), pSv);
        l.insert(s("ValLiq"), numImpOs(l, "CM_VAL_TOT") - numImpOs(l, "CM_VAL_TOT") * pSv / 100);
    }
}

std::unique_ptr<TRelatorio> TFrmDMImpOS::Relatorio()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, LayoutEscolhido());
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    CarregaDados();
    const int tipo = int(TipoImpressao);
    const bool bPagina = tipo == 0 || tipo == 1;
    const auto par = [&r](const QString& nome, const QString& valor) { r->DefineParametro(nome, valor); };
    // Every text of the document, customer and company as the report prints it. The vehicle row
    // gives only its own fields below: its copies of the document's columns (CM_VEC, CM_FAB_VEC,
    // ...) are empty for a vehicle kept by its codes and would blank the document's values.
    for (const QVariantMap* m : {&Os, &Cli, &Aut})
        for (auto it = m->begin(); it != m->end(); ++it) {
            const QVariant& v = it.value();
            QString t;
            if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                t = dataImpOs(v);
            else if (v.typeId() == QMetaType::QTime)
                t = horaImpOs(v);
            else if (v.typeId() == QMetaType::Double)
                t = dinImpOs(v.toDouble());
            else
                t = v.toString().trimmed();
            const QString prefixo = m == &Aut ? s("AUT_") : QString();
            par(prefixo + it.key(), t);
        }
    par(s("CM_RAZ_SOC"), txtImpOs(Cli, "CM_RAZ_SOC"));
    par(s("MONTADORA"), txtImpOs(Vec, "MONTADORA"));
    par(s("ANO"), txtImpOs(Vec, "CM_ANO_MODELO"));
    par(s("PLACA"), txtImpOs(Vec, "CM_PLC_VEC"));
    par(s("CHASSIS"), txtImpOs(Vec, "CM_CHA_VEC"));
    par(s("FROTA"), txtImpOs(Vec, "CM_FRO_TA"));
    par(s("MODELO"), txtImpOs(Vec, "CM_MODELO"));
    par(s("COR"), txtImpOs(Vec, "CM_COR"));
    if (txtImpOs(Vec, "COR").isEmpty())
        par(s("COR"), txtImpOs(Os, "CM_COR_VEC"));
    par(s("Seguradora"), numImpOs(Os, "CM_COD_SEG") > 0
                             ? [&] {
                                   const QVariant n = Sql::Primeiro(m_p.DBAUTO(),
                                                                    s("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"),
                                                                    {Os.value(s("CM_COD_SEG")).toInt()});
                                   return n.isValid() ? n.toString().trimmed() : s("Não selecionada");
                               }()
                             : QString());
    par(s("apolice"), txtImpOs(Os, "CM_APO_LIC"));
    par(s("sinistro"), txtImpOs(Os, "CM_SINS_TRO"));
    par(s("CM_MSG"), Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_MSG FROM TAB_CAD_MSG WHERE CM_COD_MSG = ?"),
                                   {Os.value(s("CM_COD_MSG")).toInt()})
                         .toString()
                         .trimmed());
    par(s("TIPOPROF"), sTituloProfTip);
    par(s("RODAPE"), sRodape);
    par(s("DIARIA"), sDiaria);
    par(s("GARANTIA"), sGarantia);
    par(s("HOJE"), QDate::currentDate().toString(s("dd/MM/yyyy")));

    // The adjustments the layouts leave to the module: what a covering rectangle hid prints empty.
    par(s("Text1"), bOrc && tipo != 2 ? s("ORÇAMENTO:") : s("ORDEM DE SERVIÇO:"));
    const QString lblPagamento =
        bPagina && !bOrc && bImpPgt && !sNumFatura.isEmpty() ? s("PAGAMENTOS DA FATURA: ") + sNumFatura : s("PAGAMENTOS");
    par(s("lblpagamentofatura"), lblPagamento);
    par(s("lblEntrega"), bPagina && bDiasUteis ? sDiasUteis : QString());
    par(s("lblTitulo"), sTituloProfTip);
    par(s("MemoDeclaracao"), bPagina && bDeclaracao ? sDeclaracao : QString());
    // The air-conditioning box takes the place of the remarks in the kinds that carry it; a
    // measurement not taken leaves its caption out as well.
    const bool bAr = bArCond && (bPagina || tipo == 4);
    r->DefineParametro(s("ShapeArCond"), bAr);
    r->DefineParametro(s("lblTituloOBS"), !bAr);
    par(s("MemoObs"), bImpObs && !bAr ? txtImpOs(Os, "CM_OBS_IMP") : QString());
    static const std::pair<const char*, const char*> textosAr[] = {
        {"qrlRPM", "CM_RPM_BAX"},         {"qrlPressaoAlta", "CM_PALT_BAX"},     {"qrlPressaoBaixa", "CM_PBAX_BAX"},
        {"qrlTempDifusor", "CM_TDIF_BAX"}, {"qrlTempAmbiente", "CM_TAMB_BAX"},    {"qrlumidadeambiente", "CM_UMI_AMB"},
        {"QRLTEMPARQUENTE", "CM_TEM_AR"},  {"qrlQuantidade", "CM_QTD_GAS"},       {"qrlCilindro", "CM_CIL_NR"},
        {"qrlManifold", "CM_MAN_FOL"}};
    for (const auto& [nome, campo] : textosAr) {
        const QVariant v = ArCond.value(QLatin1String(campo));
        const QString valor = bAr && !v.isNull() ? v.toString().trimmed() : QString(); // a null number is no "0"
        r->DefineParametro(s(nome), !valor.isEmpty());
        par(s("AR_") + QLatin1String(campo), valor);
    }
    if (bPagina && bOrc) {
        par(s("CM_DAT_SAI"), QString());
        par(s("CM_HOR_SAI"), QString());
        par(s("lblSaida"), QString());
    } else
        par(s("lblSaida"), s("Saída:"));
    // The insurer's layout keeps them covered whatever the options say.
    const bool bEnd = tipo == 4 ? false : !bPagina || !bOcultaEnd;
    const bool bCnpj = tipo == 4 ? false : !bPagina || !bOcultaCNPJ;
    if (!bEnd)
        for (const char* c : {"End", "CM_BAI_CLI", "CM_CID_CLI", "CM_CEP_CLI", "CM_UF_CLI"})
            par(s(c), QString());
    if (!bCnpj) {
        par(s("CM_CNPJ_CLI"), QString());
        par(s("CM_IE_CLI"), QString());
    }
    // A covered line goes whole, captions included, as the covering rectangles took it.
    r->DefineParametro(s("MostraEndereco"), bEnd);
    r->DefineParametro(s("MostraDocumentos"), bCnpj);
    // The representative's line, label and name, shows only when asked for.
    const bool bRep = bPagina && bRepresentante;
    par(s("Representante"), bRep ? sRepresentante : QString());
    par(s("lblRep1"), bRep ? s("Representante: ") : QString());
    par(s("lblRep2"), bRep ? s("Representantes:") : QString());
    par(s("lblRep3"), bRep ? s("Representante:") : QString());

    // The rows: products, services, defects and payments, each group with its own columns.
    QList<QVariantMap> linhas;
    const bool bDesc = bPercDesconto && bPagina;
    const auto linha = [&](int grupo, const QString& titulo) {
        QVariantMap m{{s("GRUPO"), grupo}, {s("G_TITULO"), titulo}};
        return m;
    };
    for (const QVariantMap& l : Produtos) {
        QVariantMap m = linha(1, QString());
        m.insert(s("P_QTD"), qtdImpOs(numImpOs(l, "CM_QTD_POS")));
        m.insert(s("P_UN"), txtImpOs(l, "CM_UNI_PEC"));
        m.insert(s("P_COD"), txtImpOs(l, "CM_COD_PEC"));
        m.insert(s("P_DES"), tipo == 4 || tipo == 2 ? txtImpOs(l, "CM_DES_PEC") : l.value(s("Descricao")).toString());
        m.insert(s("P_LOCAL"), l.value(s("Local")));
        m.insert(s("P_UNIT"), dinImpOs(numImpOs(l, "CM_VAL_UNI")));
        m.insert(s("P_TOTAL"), dinImpOs(numImpOs(l, "CM_VAL_TOT")));
        m.insert(s("P_PERC"), bDesc ? Texto::FormatFloat(s("#,##0.00"), l.value(s("PercDesconto")).toDouble()) : QString());
        m.insert(s("P_LIQ"), bDesc ? dinImpOs(l.value(s("ValLiq")).toDouble()) : QString());
        linhas << m;
    }
    for (const QVariantMap& l : Servicos) {
        QVariantMap m = linha(tipo == 3 ? 1 : 2, QString());
        m.insert(s("S_QTD"), qtdImpOs(numImpOs(l, "CM_QTD_SV")));
        m.insert(s("S_DES"), txtImpOs(l, "CM_DES_SOS"));
        m.insert(s("S_FUN"), l.value(s("FunTipo")));
        m.insert(s("S_UNIT"), dinImpOs(numImpOs(l, "CM_VAL_SVS")));
        m.insert(s("S_TOTAL"), dinImpOs(numImpOs(l, "CM_VAL_TOT")));
        m.insert(s("S_PERC"), bDesc ? Texto::FormatFloat(s("#,##0.00"), l.value(s("PercDesconto")).toDouble()) : QString());
        m.insert(s("S_LIQ"), bDesc ? dinImpOs(l.value(s("ValLiq")).toDouble()) : QString());
        linhas << m;
    }
    if (tipo != 3)
        for (const QVariantMap& l : Defeitos) {
            QVariantMap m = linha(3, QString());
            m.insert(s("D_OBS"), txtImpOs(l, "CM_OBS_OS"));
            linhas << m;
        }
    if (tipo != 2 && tipo != 3)
        for (const QVariantMap& l : Pagamentos) {
            QVariantMap m = linha(4, QString());
            m.insert(s("G_DATA"), l.value(s("DATA")));
            m.insert(s("G_BOM"), l.value(s("bompar")));
            m.insert(s("G_TIPO"), l.value(s("tipopgt")));
            m.insert(s("G_VALOR"), dinImpOs(l.value(s("VALPGT")).toDouble()));
            m.insert(s("G_SITU"), l.value(s("situ")));
            m.insert(s("G_OBS"), bDesc ? QString() : l.value(s("OBS")).toString());
            linhas << m;
        }
    // The column titles of each group, over its own columns ("H_" and the column's name).
    const bool bInterna = tipo == 2, bSeg = tipo == 4;
    const QHash<QString, QString> titulos = {
        {s("P_QTD"), s("QTDE.")},
        {s("P_UN"), s("UN.")},
        {s("P_COD"), s("CÓDIGO")},
        {s("P_DES"), s("DESCRIÇÃO DOS PRODUTOS")},
        {s("P_LOCAL"), s("LOCAL")},
        {s("P_SITU"), s("SITUAÇÃO")},
        {s("P_UNIT"), s("UNIT. R$")},
        {s("P_TOTAL"), s("TOTAL R$")},
        {s("P_PERC"), s("% Desc.")},
        {s("P_LIQ"), s("LÍQUIDO R$")},
        {s("S_QTD"), s("QTDE.")},
        {s("S_DES"), s("DESCRIÇÃO DOS SERVIÇOS")},
        {s("S_FUN"), bInterna ? s("PROFISSIONAL") : sTituloProfTip},
        {s("S_SITU"), s("SITUAÇÃO")},
        {s("S_UNIT"), s("UNIT. R$")},
        {s("S_TOTAL"), s("TOTAL R$")},
        {s("S_PERC"), s("% Desc.")},
        {s("S_LIQ"), s("LÍQUIDO R$")},
        {s("D_OBS"), bInterna || bSeg ? s("DEFEITOS REPORTADOS") : s("DEFEITO(S) REPORTADO(S)")},
        {s("G_DATA"), s("DATA")},
        {s("G_BOM"), s("BOM PARA")},
        {s("G_TIPO"), s("TIPO")},
        {s("G_VALOR"), s("VALOR R$")},
        {s("G_SITU"), s("SITUAÇÃO")},
        {s("G_OBS"), s("OBSERVAÇÕES")},
    };
    const QStringList usados = r->Layout()->CamposUsados();
    for (QVariantMap& m : linhas) {
        const int g = m.value(s("GRUPO")).toInt();
        static const char* const prefixos[] = {"", "P_", "S_", "D_", "G_"};
        if (g == 4)
            m.insert(s("G_TITULO"), lblPagamento);
        for (const QString& c : usados) {
            if (c.startsWith(s("H_"))) {
                const QString col = c.mid(2);
                m.insert(c, col.startsWith(QString::fromLatin1(prefixos[g])) && !(g == 1 && tipo == 3) ? titulos.value(col)
                                                                                                      : QString());
            } else if (!m.contains(c))
                m.insert(c, QString());
        }
    }
    r->DefineDados(TDadosRelatorio::DasLinhas(linhas));

    // The photo page: one band per photo. The full-page and economy copies leave it out unless
    // asked for; the insurer's copy always has it.
    if (r->TemPagina(s("PageFotos"))) {
        if (bPagina && !bComFotos) {
            r->RemovePagina(s("PageFotos"));
        } else {
            QList<QVariantMap> fotos;
            for (const TFotoImpressa& f : std::as_const(Fotos))
                fotos << QVariantMap{{s("CM_TITULO"), f.sTitulo}, {s("FOTO"), f.imagem}};
            r->DefineDados(s("PageFotos"), TDadosRelatorio::DasLinhas(fotos));
        }
    }
    return r;
}

bool TFrmDMImpOS::Imprimir()
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro);
}

bool TFrmDMImpOS::GerarPDF(const QString& sCaminho)
{
    // The path keeps its case: upper-casing it would name another folder on this system.
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}

QString TFrmDMImpOS::GerarPDFTemporario()
{
    // Stations share the installation folder: each writes in its own folder, under a name no
    // other output takes, so that one customer's order is never mailed in another's place.
    // relatos: the unique name in the station's folder is shared with the order reports' mail.
    const QString sNome = TRelatorio::NomePDFTemporario(s("OS_%1").arg(iCodOS));
    if (!GerarPDF(sNome)) {
        QFile::remove(sNome);
        return {};
    }
    return sNome;
}

void TFrmDMImpOS::RemovePDFTemporario(const QString& sArquivo)
{
    if (!sArquivo.isEmpty())
        QFile::remove(sArquivo);
}
