#include "fiscal/nfse/FrmDMImpNFSe.h"
#include "fiscal/nfse/DanfseNacional.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"
#include "dfe/nfse/IniNFSe.h"
#include "reports/Relatorio.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>
#include <stdexcept>

namespace {

const int kTamanhoDescricao = 2000;

// A value of the XML that is no number.
struct TValorInvalido : std::runtime_error {
    explicit TValorInvalido(const QString& sCaminho) : std::runtime_error(sCaminho.toStdString()) {}
};

// The value at the first of the paths ("a|b;c|d") that the note has; no path reads as blank.
QString valorDe(const QString& sXml, const char* caminhos)
{
    if (!caminhos)
        return {};
    for (const QString& c : QString::fromLatin1(caminhos).split(QLatin1Char(';'))) {
        const QString t = TFrmDMImpNFSe::DevolveValorUltraNode(c, sXml);
        if (!t.trimmed().isEmpty())
            return t;
    }
    return {};
}

// An amount as the note writes it ("1234.5"); blank is 0.
QVariant valorNFSe(const QString& sXml, const char* caminhos)
{
    const QString t = valorDe(sXml, caminhos).trimmed();
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double d = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok)
        throw TValorInvalido(QString::fromLatin1(caminhos));
    return Dinheiro::Reais(Dinheiro::Centavos(d));
}

// An element's text as the note holds it is escaped ("Oficina &amp; Filhos"); the print shows
// the text itself. Only the XML's five entities and character references are known to it.
QString textoXmlImpNFSe(const QString& t)
{
    if (!t.contains(QLatin1Char('&')))
        return t;
    static const QRegularExpression entidade(QStringLiteral("&(amp|lt|gt|quot|apos|#[0-9]{1,7}|#x[0-9A-Fa-f]{1,6});"));
    QString r;
    qsizetype de = 0;
    for (auto it = entidade.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += t.mid(de, m.capturedStart() - de);
        const QString n = m.captured(1);
        if (n == QLatin1String("amp"))
            r += QLatin1Char('&');
        else if (n == QLatin1String("lt"))
            r += QLatin1Char('<');
        else if (n == QLatin1String("gt"))
            r += QLatin1Char('>');
        else if (n == QLatin1String("quot"))
            r += QLatin1Char('"');
        else if (n == QLatin1String("apos"))
            r += QLatin1Char('\'');
        else {
            bool ok = false;
            const uint c = n.startsWith(QLatin1String("#x")) ? n.mid(2).toUInt(&ok, 16) : n.mid(1).toUInt(&ok, 10);
            if (ok && c > 0 && c <= 0x10FFFF && QChar::isPrint(char32_t(c)))
                r += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            else
                r += m.captured(0);
        }
        de = m.capturedEnd();
    }
    return r + t.mid(de);
}

QString soDigitosLetras(const QString& t)
{
    QString r;
    for (const QChar c : t)
        if (c.isLetterOrNumber())
            r += c;
    return r;
}

// The street of an address group: inside its first "<Endereco>" the inner Endereco element.
QString ruaNFSe(const QString& sGrupo)
{
    const int i = sGrupo.indexOf(s("<Endereco>"));
    if (i < 0)
        return {};
    return TFrmDMImpNFSe::DevolveValorUltraNode(s("Endereco"), sGrupo.mid(i + 10));
}

QString primeiroGrupo(const QString& sXml, const QString& sGrupo)
{
    const int i = sXml.indexOf(s("<") + sGrupo);
    if (i < 0)
        return {};
    const int f = sXml.indexOf(s("</") + sGrupo + s(">"), i);
    return f < 0 ? sXml.mid(i) : sXml.mid(i, f - i + sGrupo.size() + 3);
}

QVariant inteiroOuNulo(const QString& t)
{
    bool ok = false;
    const int n = soDigitosLetras(t).toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int));
}

QString naturezaOperacao(const QVariantMap& nota)
{
    if (nota.value(s("CM_OPC_SIMPLES")).toString().trimmed() != QLatin1String("2"))
        return s("Simples Nacional");
    static const char* const textos[] = {"Tributação no município", "Tributação fora do município", "Isenção", "Imune",
                                         "Exigibilidade suspensa por decisão judicial", "Exigibilidade suspensa por procedimento"};
    const int n = nota.value(s("CM_NAT_OPE")).toString().trimmed().toInt();
    return n >= 1 && n <= 6 ? s(textos[n - 1]) : QString();
}

// Each element of every group of that name, in the order of the note.
QStringList gruposNFSe(const QString& sXml, const QString& sGrupo)
{
    QStringList r;
    const QString abre = s("<") + sGrupo + s(">");
    const QString fecha = s("</") + sGrupo + s(">");
    for (int i = sXml.indexOf(abre); i >= 0; i = sXml.indexOf(abre, i + 1)) {
        const int f = sXml.indexOf(fecha, i);
        r << (f < 0 ? sXml.mid(i) : sXml.mid(i, f - i + fecha.size()));
    }
    return r;
}

// Where a note's layout keeps what the print shows: paths of elements ("a|b", alternatives after
// ";"), the party fields inside their party's group, and hooks for what is not one element.
struct TLeiauteImpNFSe {
    const char* verificacao;
    const char* data;
    const char* hora; // null: the time is in the date ("...T14:30:05")
    const char* numero;
    const char* serie;
    const char* tipo;
    const char* natureza;
    QString (*simples)(const QString& sXml);
    QString (*grupoPrestador)(const QString& sXml);
    QString (*grupoTomador)(const QString& sXml);
    const char* cnpj;
    const char* cpf;
    const char* im;
    const char* razao;
    const char* fantasia;
    QString (*rua)(const QString& sGrupo);
    const char* numeroEnd;
    const char* complemento;
    const char* bairro;
    const char* municipio;
    const char* uf;
    const char* cep;
    const char* telefone;
    const char* email;
    const char* valorServicos;
    const char* deducoes;
    const char* pis;
    const char* cofins;
    const char* inss;
    const char* ir;
    const char* csll;
    const char* codigoIssRetido; // null: withheld when the withheld amount is above 0
    const char* iss;
    const char* issRetido;
    const char* outrasRetencoes;
    const char* baseCalculo;
    const char* aliquota;
    const char* valorLiquido;
    const char* descontoIncondicionado;
    const char* descontoCondicionado;
    QString (*itemLista)(const QString& sXml);
    QString (*discriminacao)(const QString& sXml);
};

TLeiauteImpNFSe leiauteAbrasf()
{
    TLeiauteImpNFSe l{};
    l.verificacao = "CodigoVerificacao";
    l.data = "DataEmissao";
    l.numero = "Nfse|Numero";
    l.serie = "IdentificacaoRps|Serie";
    l.tipo = "IdentificacaoRps|Tipo";
    l.natureza = "NaturezaOperacao";
    l.simples = [](const QString& x) { return valorDe(x, "OptanteSimplesNacional"); };
    l.grupoPrestador = [](const QString&) { return s("PrestadorServico"); };
    l.grupoTomador = [](const QString& x) { return x.contains(s("<TomadorServico>")) ? s("TomadorServico") : s("Tomador"); };
    l.cnpj = "Cnpj";
    l.cpf = "Cpf";
    l.im = "InscricaoMunicipal";
    l.razao = "RazaoSocial";
    l.fantasia = "NomeFantasia";
    l.rua = ruaNFSe;
    l.numeroEnd = "Numero";
    l.complemento = "Complemento";
    l.bairro = "Bairro";
    l.municipio = "CodigoMunicipio";
    l.uf = "Uf";
    l.cep = "Cep";
    l.telefone = "Telefone";
    l.email = "Email";
    l.valorServicos = "Servico|ValorServicos";
    l.deducoes = "Servico|ValorDeducoes";
    l.pis = "Servico|ValorPis";
    l.cofins = "Servico|ValorCofins";
    l.inss = "Servico|ValorInss";
    l.ir = "Servico|ValorIr";
    l.csll = "Servico|ValorCsll";
    l.codigoIssRetido = "Servico|IssRetido";
    // ABRASF 2.0x puts the note's own base, rate, ISS and net value in ValoresNfse (Betha 2.02's
    // schema there only): those are read first, the RPS's values in Servico after them.
    l.iss = "ValoresNfse|ValorIss;Servico|ValorIss";
    l.issRetido = "Servico|ValorIssRetido";
    l.outrasRetencoes = "Servico|OutrasRetencoes";
    l.baseCalculo = "ValoresNfse|BaseCalculo;Servico|BaseCalculo";
    l.aliquota = "ValoresNfse|Aliquota;Servico|Aliquota";
    l.valorLiquido = "ValoresNfse|ValorLiquidoNfse;Servico|ValorLiquidoNfse";
    l.descontoIncondicionado = "Servico|DescontoIncondicionado";
    l.descontoCondicionado = "Servico|DescontoCondicionado";
    l.itemLista = [](const QString& x) { return valorDe(x, "Servico|ItemListaServico"); };
    l.discriminacao = [](const QString& x) { return valorDe(x, "Servico|Discriminacao"); };
    return l;
}

// Infisc's note (versions 1.00 and 1.1): short names, the provider in "prest" (1.1) or "emit"
// (1.00), the taker in "TomS", one "det" per service and the sums in "total".
TLeiauteImpNFSe leiauteInfisc()
{
    TLeiauteImpNFSe l{};
    l.verificacao = "Id|cNFS-e";
    l.data = "Id|dEmi";
    l.hora = "Id|hEmi";
    l.numero = "Id|nNFS-e";
    l.serie = "Id|serie";
    l.natureza = "Id|natOp";
    // Regime 1 (Simples Nacional) and 2 (micro-enterprise) are the Simples options.
    l.simples = [](const QString& x) {
        const QString r = valorDe(x, "regimeTrib").trimmed();
        return r == QLatin1String("1") || r == QLatin1String("2") ? s("1") : s("2");
    };
    l.grupoPrestador = [](const QString& x) { return x.contains(s("<prest>")) ? s("prest") : s("emit"); };
    l.grupoTomador = [](const QString&) { return s("TomS"); };
    l.cnpj = "CNPJ";
    l.cpf = "CPF";
    l.im = "IM";
    l.razao = "xNome";
    l.fantasia = "xFant";
    l.rua = [](const QString& g) { return valorDe(g, "xLgr"); };
    l.numeroEnd = "nro";
    l.complemento = "xCpl";
    l.bairro = "xBairro";
    l.municipio = "cMun";
    l.uf = "UF";
    l.cep = "CEP";
    l.telefone = "fone";
    l.email = "xEmail";
    l.valorServicos = "total|vServ";
    l.pis = "total|Ret|vRetPISPASEP;total|Ret|vRetLei10833-PIS-PASEP";
    l.cofins = "total|Ret|vRetCOFINS;total|Ret|vRetLei10833-COFINS";
    l.inss = "total|Ret|vRetINSS";
    l.ir = "total|Ret|vRetIR;total|Ret|vRetIRF";
    l.csll = "total|Ret|vRetCSLL;total|Ret|vRetLei10833-CSLL";
    l.iss = "total|ISS|vISS";
    l.issRetido = "total|ISS|vSTISS";
    l.baseCalculo = "total|ISS|vBCISS;total|ISS|vBCSTISS";
    l.aliquota = "det|pISS;det|pISSST";
    l.valorLiquido = "total|vtLiq";
    l.descontoIncondicionado = "total|vDesc";
    // Version 1.1 names the list item; 1.00 writes it into the description as " (Class.: 14.01)".
    l.itemLista = [](const QString& x) {
        const QString item = valorDe(x, "det|cLCServ");
        if (!item.trimmed().isEmpty())
            return item;
        static const QRegularExpression classe(QStringLiteral("\\(Class\\.: ([^)]*)\\)"));
        return classe.match(valorDe(x, "det|xServ")).captured(1);
    };
    // One line per service.
    l.discriminacao = [](const QString& x) {
        QStringList linhas;
        for (const QString& det : gruposNFSe(x, s("det"))) {
            const QString t = valorDe(det, "xServ").trimmed();
            if (!t.isEmpty())
                linhas << t;
        }
        return linhas.join(QLatin1Char('\n'));
    };
    return l;
}

// The layout the stored note is written in; "pvh" and "isse" read two ABRASF values elsewhere.
TLeiauteImpNFSe LeiauteDaNota(const QString& sXml, const QString& sProvedor)
{
    if (sXml.contains(s("<infNFSe")))
        return leiauteInfisc();
    TLeiauteImpNFSe l = leiauteAbrasf();
    if (sProvedor == QLatin1String("pvh")) {
        l.baseCalculo = "ValoresNfse|BaseCalculo";
        l.valorLiquido = "Servico|ValorServicos";
    } else if (sProvedor == QLatin1String("isse")) {
        l.valorLiquido = "ValoresNfse|ValorLiquidoNfse";
    }
    return l;
}

} // namespace

TFrmDMImpNFSe::TFrmDMImpNFSe(TDMPrincipal& principal) : m_p(principal) {}

QString TFrmDMImpNFSe::DevolveValorUltraNode(const QString& sNode, const QString& sXML)
{
    const QStringList partes = sNode.split(QLatin1Char('|'));
    QString t = sXML;
    for (int i = 0; i + 1 < partes.size(); ++i) {
        const int ini = t.indexOf(s("<") + partes[i]);
        if (ini < 0)
            return {};
        const QString fim = s("</") + partes[i] + s(">");
        const int f = t.indexOf(fim, ini);
        t = f < 0 ? t.mid(ini) : t.mid(ini, f - ini + fim.size());
    }
    const QString abre = s("<") + partes.last() + s(">");
    const int i = t.indexOf(abre);
    if (i < 0)
        return {};
    t = t.mid(i);
    if (t.trimmed().isEmpty())
        return {};
    const int a = t.indexOf(QLatin1Char('>'));
    const int f = t.indexOf(s("</"), a);
    return f < 0 ? QString() : t.mid(a + 1, f - a - 1);
}

bool TFrmDMImpNFSe::CarregaDadosXML(const QString& sProvedor)
{
    IMensagens& msg = m_p.Mensagens();
    m_erro.clear();
    const QVariantMap rps = Sql::PrimeiraLinha(
        m_p.DBAUTO(), s("SELECT CM_SITU_RPS, CM_XML FROM %1 WHERE %2 = ?").arg(QLatin1String(sTabelaRps), QLatin1String(sChaveRps)), {iCodRps});
    if (rps.isEmpty()) {
        msg.Aviso(s("Não foi encontrado o xml"), s("AVISO"));
        return false;
    }
    const QString sSitu = rps.value(s("CM_SITU_RPS")).toString().trimmed();
    if (sSitu != Codigo(TSituacaoRps::Emitido) && sSitu != Codigo(TSituacaoRps::Cancelado)) {
        msg.Aviso(s("Só é possível imprimir uma NFS-e emitida."), kAviso);
        return false;
    }
    m_bCancelada = sSitu == Codigo(TSituacaoRps::Cancelado);
    m_danfse.reset();
    if (rps.value(s("CM_XML")).toByteArray().contains(zvnfs::Nacional::kNamespace) && QLatin1String(sTabelaRps) == QLatin1String("TAB_RPS_ZV")) {
        m_danfse = std::make_shared<TDanfseNacional>(m_p, iCodRps);
        if (!m_danfse->Carrega()) {
            msg.Aviso(m_danfse->Erro(), kAviso);
            m_danfse.reset();
            return false;
        }
        return true;
    }
    QString x = QString::fromUtf8(rps.value(s("CM_XML")).toByteArray());
    x.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).replace(s("  "), QString());
    x = x.trimmed();
    // The note is kept as the provider sent it; some write every element with a prefix
    // ("<ns4:Numero>"): the reading goes by the names alone.
    static const QRegularExpression prefixo(QStringLiteral("<(/?)[A-Za-z_][\\w.-]*:"));
    x.replace(prefixo, QStringLiteral("<\\1"));
    const QString prov = sProvedor.trimmed().toLower();
    const TLeiauteImpNFSe lt = LeiauteDaNota(x, prov);
    const auto v = [&x](const char* caminho) { return valorDe(x, caminho); };

    QVariantMap l;
    l.insert(s("CM_COD_CTR_RPS"), iCodRps);
    l.insert(s("CM_COD_VERIF"), v(lt.verificacao));
    const QString sData = v(lt.data).trimmed();
    const QDate data = QDate::fromString(sData.left(10), s("yyyy-MM-dd"));
    if (!sData.isEmpty() && !data.isValid()) {
        msg.Aviso(s("Data de emissão inválida no XML da NFS-e: ") + sData, kAviso);
        return false;
    }
    l.insert(s("CM_DAT_EMI"), data.isValid() ? QVariant(data) : QVariant(QMetaType(QMetaType::QDate)));
    if (lt.hora) {
        l.insert(s("CM_HOR_EMI"), v(lt.hora).trimmed().left(8));
    } else {
        const int t = sData.indexOf(QLatin1Char('T'));
        l.insert(s("CM_HOR_EMI"), t >= 0 ? sData.mid(t + 1, 8) : QString());
    }
    l.insert(s("CM_NUM_ERO"), v(lt.numero));
    l.insert(s("CM_SER_IE"), v(lt.serie));
    l.insert(s("CM_TIP_RPS"), v(lt.tipo));
    l.insert(s("CM_NAT_OPE"), v(lt.natureza));
    l.insert(s("CM_OPC_SIMPLES"), lt.simples(x));

    // The provider's and the taker's fields, each read inside its own group.
    const auto parte = [&](const char* sColuna, const QString& sGrupoParte) {
        const QString grupo = primeiroGrupo(x, sGrupoParte);
        const auto c = [&](const char* campo) { return DevolveValorUltraNode(sGrupoParte + s("|") + s(campo), x); };
        const auto col = [&](const char* nome) { return s(sColuna) + s(nome); };
        const QString cnpj = c(lt.cnpj);
        if (s(sColuna) == QLatin1String("CM_PREST_")) {
            l.insert(col("CNPJ"), cnpj);
            l.insert(col("IM"), c(lt.im));
            l.insert(col("FAN_TAS"), c(lt.fantasia));
        } else if (cnpj.trimmed().isEmpty()) {
            l.insert(col("CNPJ_CPF"), c(lt.cpf));
            l.insert(col("IM"), QString());
        } else {
            l.insert(col("CNPJ_CPF"), cnpj);
            l.insert(col("IM"), c(lt.im));
        }
        l.insert(col("RAZ_SOC"), c(lt.razao));
        l.insert(col("END"), lt.rua(grupo));
        l.insert(col("NUM"), c(lt.numeroEnd));
        l.insert(col("COM_PLE"), c(lt.complemento));
        l.insert(col("BAI"), c(lt.bairro));
        l.insert(col("COD_MUN"), inteiroOuNulo(c(lt.municipio)));
        l.insert(col("UF"), c(lt.uf));
        l.insert(col("CEP"), inteiroOuNulo(c(lt.cep)));
        l.insert(col("TEL"), soDigitosLetras(c(lt.telefone)).left(11));
        l.insert(col("EMAIL"), c(lt.email));
    };
    parte("CM_PREST_", lt.grupoPrestador(x));
    parte("CM_TOMAD_", lt.grupoTomador(x));

    try {
        const auto val = [&](const char* coluna, const char* caminho) { l.insert(s(coluna), valorNFSe(x, caminho)); };
        val("CM_VAL_SERV", lt.valorServicos);
        val("CM_VAL_DED_UCO", lt.deducoes);
        val("CM_VAL_PIS", lt.pis);
        val("CM_VAL_COFINS", lt.cofins);
        val("CM_VAL_INSS", lt.inss);
        val("CM_VAL_IR", lt.ir);
        val("CM_VAL_CSLL", lt.csll);
        val("CM_VAL_ISS", lt.iss);
        val("CM_VAL_ISS_RET", lt.issRetido);
        // A layout without the withheld flag tells it by the withheld amount.
        l.insert(s("CM_ISS_RET"), lt.codigoIssRetido ? v(lt.codigoIssRetido).trimmed().left(2)
                                  : l.value(s("CM_VAL_ISS_RET")).toDouble() > 0 ? s("1")
                                                                                 : s("2"));
        val("CM_OUTRA_RET", lt.outrasRetencoes);
        val("CM_BASE_CALC", lt.baseCalculo);
        // A rate written as a fraction (0.05) is taken in percent.
        const QString sAlq = v(lt.aliquota).trimmed();
        double dAlq = valorNFSe(x, lt.aliquota).toDouble();
        if (sAlq.startsWith(s("0.0")))
            dAlq = QLocale::c().toDouble(sAlq) * 100.0;
        l.insert(s("CM_ALQ_SV"), std::round(dAlq * 100.0) / 100.0);
        val("CM_VAL_LIQ_NFSE", lt.valorLiquido);
        // A note without its net value prints the one it carries in its parts: the services less
        // the discounts, the federal withholdings, the other withholdings and the withheld ISS.
        if (valorDe(x, lt.valorLiquido).trimmed().isEmpty()) {
            qint64 liquido = Dinheiro::Centavos(l.value(s("CM_VAL_SERV")));
            for (const char* c : {"CM_VAL_PIS", "CM_VAL_COFINS", "CM_VAL_INSS", "CM_VAL_IR", "CM_VAL_CSLL", "CM_OUTRA_RET"})
                liquido -= Dinheiro::Centavos(l.value(s(c)));
            liquido -= Dinheiro::Centavos(valorNFSe(x, lt.descontoIncondicionado)) + Dinheiro::Centavos(valorNFSe(x, lt.descontoCondicionado));
            if (l.value(s("CM_ISS_RET")).toString() == QLatin1String("1"))
                liquido -= Dinheiro::Centavos(l.value(s("CM_VAL_ISS_RET"))) > 0 ? Dinheiro::Centavos(l.value(s("CM_VAL_ISS_RET")))
                                                                                 : Dinheiro::Centavos(l.value(s("CM_VAL_ISS")));
            l.insert(s("CM_VAL_LIQ_NFSE"), Dinheiro::Reais(liquido));
        }
        l.insert(s("CM_VAL_DESC"), Dinheiro::Reais(Dinheiro::Centavos(valorNFSe(x, lt.descontoIncondicionado))
                                                   + Dinheiro::Centavos(valorNFSe(x, lt.descontoCondicionado))));
    } catch (const TValorInvalido& e) {
        msg.Aviso(s("Valor inválido no XML da NFS-e: ") + QString::fromStdString(e.what()), kAviso);
        return false;
    }
    l.insert(s("CM_COD_LIST_SERV"), soDigitosLetras(lt.itemLista(x)).left(4));

    QString sDiscr = lt.discriminacao(x);
    const QString sPulo = Instalacao::Arquivo(s("PULO.INI"));
    if (QFile::exists(sPulo)) {
        // Read as the engine reads its files: QSettings would take a ";" mark for a comment.
        zvnfs::TIniNFSe ini;
        ini.CarregarArquivo(sPulo);
        const QString marca = ini.LerTexto(s("PULO"), s("SUBSTITUIR"));
        sDiscr = sDescricao;
        if (!marca.isEmpty())
            sDiscr.replace(marca, s("\n")); // the line break the printed text knows
        sDescricao = sDiscr;
    }
    l.insert(s("CM_DISCR_SV"), sDiscr.left(kTamanhoDescricao));
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it.value().typeId() == QMetaType::QString)
            it.value() = textoXmlImpNFSe(it.value().toString());
    l[s("CM_DISCR_SV")] = l.value(s("CM_DISCR_SV")).toString().left(kTamanhoDescricao);
    // The provider is the shop: a note that leaves its municipal registration out prints the company's.
    if (l.value(s("CM_PREST_IM")).toString().trimmed().isEmpty())
        l.insert(s("CM_PREST_IM"),
                 Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_INS_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString().trimmed());

    const QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        ExecutaComando(db, s("DELETE FROM TAB_NFSE_IMP WHERE CM_COD_CTR_RPS = ?"), {iCodRps});
        l.insert(s("CM_COD_IMP_NFSE"), m_p.Incrementa(s("TAB_NFSE_IMP"), s("CM_COD_IMP_NFSE")));
        QStringList colunas;
        QVariantList valores;
        for (auto it = l.cbegin(); it != l.cend(); ++it) {
            colunas << it.key();
            valores << it.value();
        }
        ExecutaComando(db,
                       s("INSERT INTO TAB_NFSE_IMP (%1) VALUES (%2)").arg(colunas.join(s(", ")), QStringList(colunas.size(), s("?")).join(s(", "))),
                       valores);
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        msg.Aviso(s("Não foi possível preparar a impressão da NFS-e.\n") + e.Mensagem(), kAviso);
        return false;
    }
    return true;
}

QString TFrmDMImpNFSe::LabelData() const
{
    const QString hora = Sql::Primeiro(m_p.DBAUTO(), s("SELECT CM_HOR_EMI FROM TAB_NFSE_IMP WHERE CM_COD_CTR_RPS = ?"), {iCodRps})
                             .toString()
                             .trimmed();
    return hora.isEmpty() ? s("Data da emissão") : s("Data/Hora da emissão");
}

QVariantMap TFrmDMImpNFSe::Empresa() const
{
    QVariantMap e = Sql::PrimeiraLinha(m_p.DBAUTO(), s("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const auto t = [&e](const char* c) { return e.value(s(c)).toString().trimmed(); };
    const QString sMun = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"), {t("CM_COD_MUN")})
                             .toString()
                             .trimmed()
                             .toUpper();
    e.insert(s("Endereco"), t("CM_END") + s(", ") + t("CM_NUM_END") + s(", ") + t("CM_CMPL"));
    e.insert(s("Endereco2"), t("CM_BAI") + s(", ") + s("Telefone:") + s(" ") + t("CM_TELS"));
    e.insert(s("Endereco3"), s("CEP: ") + t("CM_CEP") + s(" - ") + sMun + s(" - ") + t("CM_UF"));
    e.insert(s("Municipio"), sMun);
    return e;
}

QVariantMap TFrmDMImpNFSe::Nota() const
{
    const QSqlDatabase db = m_p.DBAUTO();
    QVariantMap n = Sql::PrimeiraLinha(db, s("SELECT FIRST 1 * FROM TAB_NFSE_IMP WHERE CM_COD_CTR_RPS = ? ORDER BY CM_COD_IMP_NFSE DESC"), {iCodRps});
    if (n.isEmpty())
        return n;
    const QString data = n.value(s("CM_DAT_EMI")).toDate().toString(s("dd/MM/yyyy"));
    const QString hora = n.value(s("CM_HOR_EMI")).toString().trimmed();
    n.insert(s("DataHora"), hora.isEmpty() ? data : data + s(" - ") + hora);
    n.insert(s("InscEstadual"), Sql::Primeiro(db, s("SELECT FIRST 1 CM_IE FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")).toString());
    n.insert(s("TomadorCidade"), Sql::Primeiro(db, s("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"),
                                               {n.value(s("CM_TOMAD_COD_MUN")).toString()})
                                     .toString()
                                     .trimmed()
                                     .toUpper());
    // The list item 1401 is looked up as 14.01.
    const QString item = n.value(s("CM_COD_LIST_SERV")).toString().trimmed();
    const QString desc = Sql::Primeiro(db, s("SELECT CM_DES_SV FROM TAB_LC_SV WHERE CM_COD_LC_SV = ?"),
                                       {item.left(2) + s(".") + item.mid(2, 2)})
                             .toString();
    n.insert(s("DescItemListaServico"), item + s(" - ") + desc);
    n.insert(s("NaturezaOperacao"), naturezaOperacao(n));
    return n;
}

bool TFrmDMImpNFSe::prepara(TRelatorio& r)
{
    if (!r.Valido()) {
        m_erro = r.Erro();
        return false;
    }
    const QVariantMap nota = Nota();
    const QVariantMap empresa = Empresa();
    QVariantMap linha = nota;
    for (auto it = empresa.cbegin(); it != empresa.cend(); ++it)
        linha.insert(s("AUT_") + it.key(), it.value());
    r.DefineDados(TDadosRelatorio::DasLinhas({linha}));
    const QString url = Sql::Primeiro(m_p.DBAUTO(), s("SELECT FIRST 1 CM_URL_CONS FROM TAB_CFG_NFSE_ZV ORDER BY CM_COD_CFG_ZV")).toString().trimmed();
    r.DefineParametro(s("memoInfoAdicionais"),
                      url.size() < 3 ? QString()
                                     : s("A autenticidade desta nota pode ser confirmada em: ") + url
                                           + s(", informando o código de verificação."));
    r.DefineParametro(s("lblTextoTotal"),
                      s("VALOR TOTAL DA NOTA = R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                           .toString(nota.value(s("CM_VAL_LIQ_NFSE")).toDouble(), 'f', 2)
                                                           .remove(QLatin1Char('.')));
    // A cancelled note's copy must not pass for a valid one.
    r.DefineParametro(s("lblSituacao"), m_bCancelada ? s("NFS-e CANCELADA") : QString());
    r.DefineParametro(s("lblMunicipio"), empresa.value(s("Municipio")));
    r.DefineParametro(s("lblDataHoraEmissao"), LabelData());
    r.DefineParametro(s("ImgLogoNfse"), m_p.DevolvePathLogoNFSE());
    return true;
}

bool TFrmDMImpNFSe::Imprimir(QWidget* pai)
{
    if (m_danfse)
        return m_danfse->Visualiza(pai);
    TRelatorio r(m_p, s("NFSEZV"));
    if (!prepara(r))
        return false;
    const bool ok = r.Visualiza(pai, std::max(1, iQtdCop));
    m_erro = r.Erro();
    return ok;
}

bool TFrmDMImpNFSe::GerarPDF(const QString& sCaminho)
{
    if (m_danfse) {
        const bool ok = m_danfse->GravaPDF(TRelatorio::CaminhoPDF(sCaminho));
        m_erro = m_danfse->Erro();
        return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
    }
    TRelatorio r(m_p, s("NFSEZV"));
    if (!prepara(r))
        return false;
    // The path keeps its case (folders differ by it here); the report adds ".PDF" when missing.
    const bool ok = r.GeraPDF(sCaminho);
    m_erro = r.Erro();
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
