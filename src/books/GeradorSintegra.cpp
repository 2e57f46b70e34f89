#include "books/GeradorSintegra.h"

#include "books/GeradorSped.h"
#include "books/LeituraParalela.h"
#include "books/LeituraSped.h"
#include "books/ValidacoesSped.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/StatusLoteNFe.h"
#include "database/Sql.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/nfe/NFe.h"

#include <QHash>
#include <QPair>
#include <QSqlQuery>

#include <cmath>

using Sintegra::TDec4;

namespace LeituraSintegra {

namespace {

const QString kSimS = QStringLiteral("S");

TDec4 d4(const QVariant& v)
{
    // The column keeps two decimals: read exactly as hundredths, then scaled.
    return TCentavos::DeColuna(v).Centavos() * 100;
}

Sintegra::TProdutoSintegra produto(const QSqlQuery& q)
{
    // The stock at the date keeps three decimals, as record 74 does; rate and value are of two.
    return Sintegra::TProdutoSintegra{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                      q.value(3).toString(), d4(q.value(4)), std::llround(q.value(6).toDouble() * 10000),
                                      d4(q.value(5))};
}

} // namespace

Sintegra::TSnapshotSintegra Le(const QSqlDatabase& db, const Sintegra::TConfigSintegra& cfg,
                               QList<Sintegra::TProblema>& problemas, const LeituraSped::TProgresso& progresso)
{
    Sintegra::TSnapshotSintegra s;
    s.cfg = cfg;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral(
            "SELECT FIRST 1 CM_CNPJ, CM_IE, CM_RAZ_SOC, CM_CID, CM_UF, CM_TEL_NFE, CM_END, CM_NUM_END, CM_CMPL, CM_BAI, "
            "CM_CEP FROM TAB_CAD_AUT"));
        if (q.next()) {
            Sintegra::TEmpresaSintegra& e = s.empresa;
            QString* c[] = {&e.sCnpj, &e.sIE, &e.sRazao, &e.sCid, &e.sUF, &e.sTel, &e.sEnd, &e.sNum, &e.sCmpl, &e.sBai, &e.sCep};
            for (int i = 0; i < 11; ++i)
                *c[i] = q.value(i).toString();
        }
    }
    QHash<QString, QString> siglas;
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_IBGE, CM_UF FROM TAB_CAD_UF"));
        while (q.next())
            siglas.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    }
    const QString cnpjEmpresa = LeituraSped::CnpjEmpresa(db);

    const auto nota = [&](const TNFe& doc, bool bEmitida) {
        const Sped::TDocumentoSped d = LeituraSped::Documento(doc, cnpjEmpresa);
        Sintegra::TNotaSintegra n;
        n.bEmitida = bEmitida;
        const auto& contra = bEmitida ? doc.Dest.CNPJCPF : doc.Emit.CNPJCPF;
        n.sCnpj = contra;
        n.sNome = bEmitida ? doc.Dest.xNome : doc.Emit.xNome;
        n.sIE = bEmitida ? doc.Dest.IE : doc.Emit.IE;
        n.sUF = bEmitida ? doc.Dest.EnderDest.UF : siglas.value(QString::number(doc.Ide.cUF));
        n.dEmi = d.dEmi;
        n.iModelo = d.iModelo;
        n.iSerie = d.iSerie;
        n.iNumero = d.iNumero;
        for (int k = 0; k < doc.Det.Count(); ++k) {
            const Sped::TItemSped& si = d.itens[k];
            const TICMS& ic = doc.Det[k].Imposto.ICMS;
            Sintegra::TItemSintegra i;
            i.nItem = si.nItem;
            // What a supplier's exit is to the company: an entry (the company's own exit stays one).
            i.sCfop = !bEmitida && !(d.bSaida && d.bEmitente) ? LeituraSped::CfopDeEntrada(si.sCfop) : si.sCfop;
            i.sCodProd = si.sCodItem;
            i.sSituacao = si.sCstIcms;
            i.bSimples = ic.CST == zvConversao::TpcnCSTIcms::cstVazio || ic.CST == zvConversao::TpcnCSTIcms::cstICMSSN;
            i.qTrib = si.qTrib;
            i.vProd = si.vProd; i.vFrete = si.vFrete; i.vSeg = si.vSeg; i.vOutro = si.vOutro; i.vDesc = si.vDesc;
            i.vBC = si.vBC; i.pICMS = si.pICMS; i.vICMS = si.vICMS; i.vBCST = si.vBCST; i.vICMSST = si.vICMSST;
            i.vICMSSTRet = ic.vICMSSTRet.Bruto();
            i.vIPI = si.vIPI;
            n.itens << i;
        }
        return n;
    };

    // Issued notes with the status of their first batch row; one never authorised is left out.
    const QHash<int, QString> status = LeituraSped::StatusLotes(db, cfg.dIni, cfg.dFim);
    QHash<QPair<int, QString>, int> itensEmitidos;
    QSqlQuery qd = Sql::Consulta(db, QStringLiteral(
        "SELECT I.CM_COD_DANFE, I.CM_COD_PROD, I.CM_COD_EST FROM TAB_ITEM_DANFE I JOIN TAB_CAB_DANFE B "
        "ON B.CM_COD_DANFE = I.CM_COD_DANFE WHERE B.CM_DAT_EMI BETWEEN ? AND ? ORDER BY I.CM_COD_ITE_DANFE"),
        {cfg.dIni, cfg.dFim});
    while (qd.next()) {
        const QPair<int, QString> k{qd.value(0).toInt(), qd.value(1).toString().trimmed()};
        if (!itensEmitidos.contains(k))
            itensEmitidos.insert(k, qd.value(2).toInt());
    }
    // The texts are fetched here and read on several threads, a batch at a time.
    struct TPendente {
        int iCod = 0;
        QString sSituacao, sNumero;
        QDate dEntrada; // a received note's day of receipt, as booked
    };
    QList<TPendente> pendentes;
    QList<QByteArray> xmls;
    // Only NF-e of model 55 reach records 50 and 54; the NFC-e only GerarReg60, when asked.
    struct TLida {
        bool bLida = false;
        Sintegra::TNotaSintegra n;
    };
    int iLidas = 0;
    const auto leLote = [&](bool bEmitida, const auto& acrescenta) {
        const auto lidas = LeituraSped::LeXmlsEmParalelo<TLida>(xmls, [&](const TNFe& doc) {
            TLida l;
            l.bLida = doc.Ide.modelo == 55 || (bEmitida && cfg.bReg60 && doc.Ide.modelo == 65);
            if (l.bLida)
                l.n = nota(doc, bEmitida);
            return l;
        });
        for (qsizetype k = 0; k < pendentes.size(); ++k) {
            const std::optional<TLida>& l = lidas[static_cast<std::size_t>(k)];
            if (!l)
                problemas << Sintegra::TProblema{bEmitida ? QStringLiteral("NF-e") : QStringLiteral("ENTRADA"), QStringLiteral("XML"),
                                                 QStringLiteral("O XML do documento número %1 não pôde ser lido.")
                                                     .arg(pendentes[k].sNumero),
                                                 QStringLiteral("%1 número %2")
                                                     .arg(bEmitida ? QStringLiteral("Documento emitido") : QStringLiteral("Entrada"),
                                                          pendentes[k].sNumero)};
            else if (l->bLida)
                acrescenta(pendentes[k], l->n);
        }
        iLidas += static_cast<int>(xmls.size());
        pendentes.clear();
        xmls.clear();
        LeituraSped::Avisa(progresso, QStringLiteral("Gerando REGISTRO 50 - NOTAS FISCAIS DE COMPRAS E VENDAS - %1").arg(iLidas));
    };

    const auto emitida = [&](const TPendente& p, Sintegra::TNotaSintegra n) {
        n.sSituacao = p.sSituacao;
        for (Sintegra::TItemSintegra& i : n.itens) {
            const auto it = itensEmitidos.constFind({p.iCod, i.sCodProd.trimmed()});
            if (it != itensEmitidos.constEnd())
                i.sCodProd = QString::number(*it);
            else
                problemas << Sintegra::TProblema{QStringLiteral("NAO ENCONTRADO"), QStringLiteral("Cod Interno"),
                                                 QStringLiteral("Emitido - Cod Danfe:%1 Cod Prod:%2").arg(p.iCod).arg(i.sCodProd)};
        }
        (n.iModelo == 55 ? s.notas : s.nfce) << n;
    };
    QSqlQuery qe = Sql::Consulta(db, QStringLiteral(
        "SELECT CM_COD_DANFE, CM_TIP_EMI, CM_XML_SCAN, CM_XML_ENTRG, CM_NUM_NF, CM_MOD_ELO, CM_DAT_EMI FROM TAB_CAB_DANFE "
        "WHERE CM_DAT_EMI BETWEEN ? AND ? AND CM_TIP_AMB = 1 ORDER BY CM_COD_DANFE"), {cfg.dIni, cfg.dFim});
    while (qe.next()) {
        const QByteArray xml = qe.value(qe.value(1).toInt() == 3 ? 2 : 3).toByteArray();
        if (xml.trimmed().isEmpty())
            continue;
        const int iCod = qe.value(0).toInt();
        const QString st = status.value(iCod);
        QString sit;
        if (st.isEmpty() || StatusLoteNFeAutorizado(st))
            sit = QStringLiteral("N");
        else if (st == Codigo(TStatusLoteNFe::Cancelada))
            sit = QStringLiteral("S");
        else if (st == Codigo(TStatusLoteNFe::Denegada))
            sit = QStringLiteral("2");
        else {
            // One the authority has not decided yet is told, as the SPED tells it, when the file
            // would hold it: an NF-e always, an NFC-e with record 60.
            const QString sModelo = qe.value(5).toString().trimmed();
            if (sModelo != QLatin1String("65") || cfg.bReg60)
                if (const auto p = LeituraSped::PendenteNaAutoridade(st, sModelo, QString::number(qRound64(qe.value(4).toDouble())),
                                                                     qe.value(6).toDate()))
                    problemas << Sintegra::TProblema{p->sLocal, p->sCampo, p->sDescricao, p->sForaDoArquivo};
            continue;
        }
        pendentes << TPendente{iCod, sit, QString::number(qRound64(qe.value(4).toDouble())), QDate()};
        xmls << xml;
        if (xmls.size() >= LeituraSped::kLoteLeitura)
            leLote(true, emitida);
    }
    leLote(true, emitida);

    const auto itensEntrada = LeituraSped::ItensEntrada(db, cfg.dIni, cfg.dFim);
    const auto recebida = [&](const TPendente& p, Sintegra::TNotaSintegra n) {
        // A received note is dated by its receipt as booked, not by the supplier's XML.
        n.dEmi = p.dEntrada;
        for (Sintegra::TItemSintegra& i : n.itens) {
            const auto it = itensEntrada.constFind({p.iCod, i.nItem});
            if (it == itensEntrada.constEnd()) {
                problemas << Sintegra::TProblema{QStringLiteral("NAO ENCONTRADO"), QStringLiteral("Cod Interno"),
                                                 QStringLiteral("Entrada - Cod:%1 Cod Prod:%2").arg(p.iCod).arg(i.sCodProd)};
                continue;
            }
            i.sCodProd = QString::number(it->iCodEst);
            if (!it->sCfop.isEmpty())
                i.sCfop = it->sCfop;
        }
        s.notas << n;
    };
    QSqlQuery qc = Sql::Consulta(db, QStringLiteral(
        "SELECT N.CM_COD_NF, N.CM_XML, N.CM_NR_NF, %1 FROM TAB_CAD_NF N WHERE %1 BETWEEN ? AND ? AND N.CM_TEM_NFE = ? "
        "ORDER BY N.CM_COD_NF").arg(LeituraSped::DataEntradaSql()), {cfg.dIni, cfg.dFim, kSimS});
    while (qc.next()) {
        const QByteArray xml = qc.value(1).toByteArray();
        if (xml.trimmed().isEmpty())
            continue;
        pendentes << TPendente{qc.value(0).toInt(), QString(), qc.value(2).toString().trimmed(), qc.value(3).toDate()};
        xmls << xml;
        if (xmls.size() >= LeituraSped::kLoteLeitura)
            leLote(false, recebida);
    }
    leLote(false, recebida);

    // The numbers of model 55 voided in the period (records 50 hold no other model).
    QSqlQuery qv = Sql::Consulta(db, QStringLiteral(
        "SELECT CM_DAT_PRT, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM FROM TAB_INUT_NFE WHERE CM_DAT_PRT BETWEEN ? AND ? "
        "AND CM_MOD_ELO = ? ORDER BY CM_COD_INUT"), {cfg.dIni, cfg.dFim, QStringLiteral("55")});
    while (qv.next()) {
        bool ok = false;
        const int iSerie = qv.value(1).toString().trimmed().toInt(&ok);
        const qint64 iIni = qRound64(qv.value(2).toDouble()), iFim = qRound64(qv.value(3).toDouble());
        if (!ok) {
            problemas << Sintegra::TProblema{QStringLiteral("INUTILIZAÇÃO"), QStringLiteral("Série"),
                                             QStringLiteral("A série [%1] da inutilização %2 a %3 não é um número.")
                                                 .arg(qv.value(1).toString())
                                                 .arg(iIni)
                                                 .arg(iFim)};
            continue;
        }
        s.inutilizacoes << Sintegra::TInutilizacaoSintegra{qv.value(0).toDate(), 55, iSerie, iIni, iFim};
    }

    // Products: all with purchase value and stock at the end, or the ones the period used.
    // The stock at the end, a procedure over every stock movement, only where record 74 asks it.
    const auto colunas = [](bool bEstoque) {
        return QStringLiteral("SELECT P.CM_COD_EST, P.CM_NCM, P.CM_DES_PROD, P.CM_UNI_DAD, P.CM_ALQ_ICMS_SPED, P.CM_VAL_CMP, ") +
               (bEstoque ? QStringLiteral("(SELECT QTDE FROM POSICAOESTOQUE(P.CM_COD_EST, ?)) ")
                         : QStringLiteral("CAST(NULL AS NUMERIC(18,2)) ")) +
               QStringLiteral("FROM TAB_CAD_PROD P ");
    };
    QList<Sintegra::TProdutoSintegra> todos, usados;
    // A product in stock whose purchase value was never typed has no value to declare: left out, and said.
    const auto noInventario = [&](const Sintegra::TProdutoSintegra& p) {
        if (p.qtd > 0 && p.valorCompra <= 0)
            problemas << Sintegra::TProblema{QStringLiteral("74"), QStringLiteral("Valor de compra"),
                                             QStringLiteral("O produto %1 (%2) tem %3 em estoque e nenhum valor de compra: "
                                                            "fica fora do inventário.")
                                                 .arg(p.iCodEst)
                                                 .arg(p.sDescricao.trimmed(), Sped::Quantidade(p.qtd, 3))};
        return p.valorCompra > 0 && p.qtd > 0;
    };
    if (cfg.bReg74) {
        QSqlQuery q = Sql::Consulta(db, colunas(true) + QStringLiteral("ORDER BY P.CM_COD_EST"), {cfg.dFim});
        while (q.next()) {
            const Sintegra::TProdutoSintegra p = produto(q);
            if (noInventario(p))
                todos << p;
        }
    }
    if (cfg.bReg74Movimentados || (cfg.bReg75 && !cfg.bReg74)) {
        // The period's codes gathered once, not once per product.
        QVariantList v;
        if (cfg.bReg74Movimentados)
            v << cfg.dFim;
        v << cfg.dIni << cfg.dFim << QStringLiteral("55") << cfg.dIni << cfg.dFim << kSimS;
        QSqlQuery q = Sql::Consulta(db, colunas(cfg.bReg74Movimentados) + QStringLiteral(
            "JOIN (SELECT I.CM_COD_EST FROM TAB_ITEM_DANFE I JOIN TAB_CAB_DANFE B "
            "ON B.CM_COD_DANFE = I.CM_COD_DANFE WHERE B.CM_DAT_EMI BETWEEN ? AND ? AND B.CM_MOD_ELO = ? "
            "UNION SELECT E.CM_COD_EST FROM TAB_ITE_NF E JOIN TAB_CAD_NF N ON N.CM_COD_NF = E.CM_COD_NF "
            "WHERE %1 BETWEEN ? AND ? AND N.CM_TEM_NFE = ?) U ON U.CM_COD_EST = P.CM_COD_EST "
            "ORDER BY P.CM_COD_EST").arg(LeituraSped::DataEntradaSql()), v);
        while (q.next())
            usados << produto(q);
    }
    if (cfg.bReg74)
        s.inventario74 = todos;
    else
        for (const Sintegra::TProdutoSintegra& p : usados)
            if (cfg.bReg74Movimentados && noInventario(p))
                s.inventario74 << p;
    s.produtos75 = cfg.bReg74 ? todos : usados;
    return s;
}

} // namespace LeituraSintegra

TGeradorSintegra::TGeradorSintegra(const QSqlDatabase& db) : m_db(db) {}

bool TGeradorSintegra::Carregar(IMensagens& msg)
{
    m_bGerado = false;
    if (cfg.bReg74 && cfg.bReg74Movimentados) {
        msg.Informacao(QStringLiteral("Escolha apenas uma opção de REGISTRO 74."), kInformacao);
        return false;
    }
    if (const QString sProblema = ProblemaPeriodoLivro(cfg.dIni, cfg.dFim, kPrimeiroAno); !sProblema.isEmpty()) {
        msg.Aviso(sProblema, kAviso);
        return false;
    }
    // A month not begun has no documents: a file of it would be no success.
    if (const QString sProblema = ProblemaPeriodoFuturo(cfg.dIni, hoje.isValid() ? hoje : QDate::currentDate());
        !sProblema.isEmpty()) {
        msg.Aviso(sProblema, kAviso);
        return false;
    }
    msg.Aviso(AvisoLivroEmDesenvolvimento(), kAviso);
    if (!msg.Pergunta(QStringLiteral("Deseja carregar as informações do SINTEGRA selecionadas?\n"
                                     "Essa operação pode demorar alguns minutos."),
                      kPergunta))
        return false;
    m_problemas.clear();
    for (const LeituraSped::TProblema& p : ValidacoesSped::Empresa(m_db))
        m_problemas << Sintegra::TProblema{p.sLocal, p.sCampo, p.sDescricao};
    if (!m_problemas.isEmpty()) {
        msg.Informacao(QStringLiteral("Existem problemas a serem solucionados antes de carregar as informações do SINTEGRA.\n"
                                      "Verifique na aba: ERROS & VALIDAÇÕES."),
                       kInformacao);
        return false;
    }
    const Sintegra::TConfigSintegra cfgRun = cfg;
    const Sintegra::TArquivoSintegra a = Sintegra::Gera(LeituraSintegra::Le(m_db, cfgRun, m_problemas, progresso), progresso);
    m_problemas << a.problemas;
    if (a.bRecusado) {
        msg.Aviso(QStringLiteral("O arquivo do SINTEGRA não foi gerado: há CNPJ alfanumérico, que o leiaute do arquivo "
                                 "não comporta.\nVerifique na aba: ERROS & VALIDAÇÕES."),
                  kAviso);
        return false;
    }
    // Documents left out are no success: the file is the user's only on an explicit Yes.
    QStringList fora, pendentes;
    for (const Sintegra::TProblema& p : std::as_const(m_problemas))
        if (!p.sForaDoArquivo.isEmpty())
            (p.sRegistro == QLatin1String("PENDENTE") ? pendentes : fora) << p.sForaDoArquivo;
    if (!AceitaLivroSemDocumentos(msg, fora, QStringLiteral("SINTEGRA"))
        || !AceitaLivroSemDocumentos(msg, pendentes, QStringLiteral("SINTEGRA"), true))
        return false;
    m_linhas = a.linhas;
    m_cfgGerado = cfgRun;
    m_bGerado = true;
    AvisaLivroCarregado(msg, fora, pendentes, m_problemas.size());
    return true;
}

QString TGeradorSintegra::NomeArquivo() const
{
    return NomeArquivoLivro(QStringLiteral("SINTEGRA"), LeituraSped::CnpjEmpresa(m_db), cfg.dIni);
}

bool TGeradorSintegra::Salvar(IMensagens& msg, const QString& sCaminho)
{
    return PodeSalvar() && GravaLivro(msg, sCaminho, m_linhas);
}
