#include "layouts/sped/Sped.h"

#include "core/Calendario.h"
#include "core/Instalacao.h"
#include "core/Texto.h"

#include <QDir>

#include <QHash>
#include <QSet>

namespace Sped {

namespace {

// A field never carries the separator or a line break: it would cut the record in two.
QString semSeparadores(QString s)
{
    s.remove(QLatin1Char('|'));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

// Half away from zero, to hundredths.
qint64 centesimos(TDec4 v)
{
    const qint64 a = v < 0 ? -v : v;
    const qint64 c = (a + 50) / 100;
    return v < 0 ? -c : c;
}

QString centesimosTexto(qint64 c, bool bCortaZeros)
{
    const bool negativo = c < 0;
    const qint64 a = negativo ? -c : c;
    QString r = QString::number(a / 100);
    const qint64 dec = a % 100;
    if (!bCortaZeros || dec != 0) {
        QString d = QStringLiteral("%1").arg(dec, 2, 10, QLatin1Char('0'));
        if (bCortaZeros && d.endsWith(QLatin1Char('0')))
            d.chop(1);
        r += QLatin1Char(',') + d;
    }
    if (negativo && (a != 0))
        r.prepend(QLatin1Char('-'));
    return r;
}

// A fixed-point value of iCasas decimals with the comma, its trailing zeros cut: 2,125, 3.
QString semZerosAoFim(qint64 v, int iCasas)
{
    qint64 escala = 1;
    for (int k = 0; k < iCasas; ++k)
        escala *= 10;
    const qint64 a = v < 0 ? -v : v;
    QString r = QString::number(a / escala);
    QString dec = QStringLiteral("%1").arg(a % escala, iCasas, 10, QLatin1Char('0'));
    while (dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    if (!dec.isEmpty())
        r += QLatin1Char(',') + dec;
    if (v < 0 && a != 0)
        r.prepend(QLatin1Char('-'));
    return r;
}

// The punctuation and the letters of a document number gone, then the blanks around.
QString limpo(const QString& s)
{
    return Texto::LimpaLetras(Texto::LimpaString(s)).trimmed();
}

// A CPF or CNPJ as a document carries it: an alphanumeric CNPJ keeps its capitals.
QString documento(const QString& s)
{
    return Texto::NumeroCnpjCpf(s);
}

QString corte(const QString& s, int n)
{
    return s.left(n).trimmed();
}

QString numero(qint64 i)
{
    return QString::number(i);
}

} // namespace

QString Linha(const QString& sRegistro, const QStringList& campos)
{
    QString r = QLatin1Char('|') + sRegistro + QLatin1Char('|');
    for (const QString& c : campos)
        r += semSeparadores(c) + QLatin1Char('|');
    return r;
}

QString Valor(TDec4 v)
{
    return centesimosTexto(centesimos(v), false);
}

QString Quantidade(TDec4 v, int iCasas)
{
    // Ten-thousandths hold four decimals: a field of more writes them all.
    qint64 escala = 1;
    for (int k = iCasas; k < 4; ++k)
        escala *= 10;
    const qint64 a = v < 0 ? -v : v;
    const qint64 arredondado = (a + escala / 2) / escala * escala;
    return semZerosAoFim(v < 0 ? -arredondado : arredondado, 4);
}

QString Data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString();
}

QString RegistroDe(const QString& sLinha)
{
    const int fim = sLinha.indexOf(QLatin1Char('|'), 1);
    return fim < 0 ? QString() : sLinha.mid(1, fim - 1);
}

QString TParticipanteSped::CodPart() const
{
    if (sTipo2 == QLatin1String("CLI"))
        return QStringLiteral("10_") + numero(iCodigo);
    if (sTipo2 == QLatin1String("FOR"))
        return QStringLiteral("20_") + numero(iCodigo);
    return QStringLiteral("30_") + numero(iCodigo);
}

// ---- the layout of a period ---------------------------------------------------------------

namespace {

const QString kRegraLeiaute = QStringLiteral("sped.efd.leiaute");
const QString kDocumentoSped = QStringLiteral("SPED");
const QString kRegraTotalComIbsCbs = QStringLiteral("sped.efd.vldoc.ibscbs");

// A layout by its code. 1010's indicators: 9 up to 012 (2018); the three of Pernambuco's GIAF from
// 013 (2019); the restitution/complement one from 014 (2020) on. The versions up to 017 are named
// 1.01 to 1.16 (after that only the code is published). Before 011 the records differ from the ones
// written here (0200 had no CEST, among others): those layouts are known to name them in the
// refusal.
TLayoutSped leiaute(const Calendario::TVigencia& v)
{
    const int n = v.sValor.toInt();
    TLayoutSped l;
    l.dIni = v.dDe;
    l.dFim = v.dAte;
    l.sCodigo = v.sValor;
    l.sVersao = n >= 2 && n <= 17 ? QStringLiteral("1.%1").arg(n - 1, 2, 10, QLatin1Char('0')) : QString();
    l.iIndicadores1010 = n <= 12 ? 9 : n == 13 ? 12 : 13;
    l.bAbatimentoC170 = n >= 13;
    l.bGera = n >= 11;
    return l;
}

} // namespace

std::optional<TLayoutSped> LayoutDoPeriodo(const QDate& dIni)
{
    // The versions' periods as the authority publishes them, from the calendar.
    const std::optional<Calendario::TVigencia> v = Calendario::Vigencia(kRegraLeiaute, kDocumentoSped, dIni);
    if (!v || v->sValor.isEmpty())
        return std::nullopt;
    return leiaute(*v);
}

namespace {
// The period's layout code as a number (13 for "013"); 0 when the period has none.
int codigoLayout(const TConfigSped& c)
{
    const std::optional<TLayoutSped> l = LayoutDoPeriodo(c.dIni);
    return l ? l->sCodigo.toInt() : 0;
}
} // namespace

QStringList RegrasDoCalendario()
{
    return {kRegraLeiaute, kRegraTotalComIbsCbs, QStringLiteral("cnpj.alfanumerico")};
}

bool TemBlocoB(const TConfigSped& c)
{
    return codigoLayout(c) >= 13;
}

QString Fator(qint64 iMilionesimos)
{
    return semZerosAoFim(iMilionesimos, 6);
}

QString ProblemaLayout(const TConfigSped& c)
{
    const std::optional<TLayoutSped> l = LayoutDoPeriodo(c.dIni);
    if (l && l->bGera)
        return QString();
    const QList<Calendario::TVigencia> todos = Calendario::Vigencias(kRegraLeiaute, kDocumentoSped);
    if (todos.isEmpty())
        return QStringLiteral("O calendário do programa não tem os leiautes do SPED Fiscal (regra %1).").arg(kRegraLeiaute);
    const TLayoutSped ultimo = leiaute(todos.last());
    TLayoutSped primeiro = ultimo;
    for (const Calendario::TVigencia& v : todos)
        if (leiaute(v).bGera) {
            primeiro = leiaute(v);
            break;
        }
    const QString periodo = c.dIni.isValid() ? c.dIni.toString(QStringLiteral("MM/yyyy")) : QStringLiteral("data vazia");
    if (l)
        return QStringLiteral("O período de %1 é do leiaute %2 do SPED Fiscal (versão %3), que o programa não gera: ele "
                              "gera os leiautes do %4 (%5) ao %6 (%7).")
            .arg(periodo, l->sCodigo, l->sVersao, primeiro.sCodigo, QString::number(primeiro.dIni.year()), ultimo.sCodigo,
                 QString::number(ultimo.dIni.year()));
    if (c.dIni.isValid() && c.dIni < todos.first().dDe)
        return QStringLiteral("O SPED Fiscal começou em %1: o período de %2 não tem leiaute.")
            .arg(todos.first().dDe.toString(QStringLiteral("MM/yyyy")), periodo);
    const QString ano = c.dIni.isValid() ? QString::number(c.dIni.year()) : QStringLiteral("aaaa");
    return QStringLiteral("O programa não conhece o leiaute do SPED Fiscal para o período de %1 (o último conhecido é "
                          "o %2, de %3). Quando o leiaute do período for publicado, atualize o programa ou acrescente a "
                          "linha dele ao arquivo Calendario.csv da pasta %4 (a pasta do programa; as linhas que o "
                          "programa traz estão em Calendario-programa.csv, na mesma pasta), por exemplo:\n"
                          "%5;SPED;%6-01-01;%6-12-31;;<código de três dígitos>;<o ato que o publicou>\n"
                          "A linha vale nesta estação e nas outras da loja, que a leem do banco de dados ao iniciar e ao carregar o SPED.")
        .arg(c.dIni.isValid() ? ano : QStringLiteral("data vazia"), ultimo.sCodigo, QString::number(ultimo.dIni.year()),
             QDir::toNativeSeparators(Instalacao::Pasta()), kRegraLeiaute, ano);
}

// ---- block 0 -------------------------------------------------------------------------------

namespace {

void alteracoes0175(const TParticipanteSped& p, QStringList& r)
{
    // Several changes of one field on one day give one line, with the value before the latest.
    QString sUltCampo = QStringLiteral("99");
    QDate dUlt(1990, 1, 1);
    bool bEscreveu = false;
    for (const TAlteracaoSped& a : p.alteracoes) {
        if (a.sAntes.trimmed().isEmpty() || a.sCampo == QLatin1String("07"))
            continue;
        const TAlteracaoSped* maior = nullptr;
        int n = 0;
        for (const TAlteracaoSped& b : p.alteracoes)
            if (b.sCampo == a.sCampo && b.dData == a.dData) {
                ++n;
                if (!maior || b.iCodigo > maior->iCodigo)
                    maior = &b;
            }
        const TAlteracaoSped* fonte = &a;
        if (n >= 2) {
            if (bEscreveu && sUltCampo == a.sCampo && dUlt == a.dData)
                continue;
            fonte = maior;
            bEscreveu = true;
            sUltCampo = a.sCampo;
            dUlt = a.dData;
        }
        r << Linha(QStringLiteral("0175"), {Data(fonte->dData), fonte->sCampo, corte(fonte->sAntes, 100)});
    }
}

} // namespace

QStringList Bloco0(const TSnapshotSped& s)
{
    QStringList r;
    const TConfigSped& c = s.cfg;
    const TEmpresaSped& e = s.empresa;
    const std::optional<TLayoutSped> layout = LayoutDoPeriodo(c.dIni);
    r << Linha(QStringLiteral("0000"),
               {layout ? layout->sCodigo : QString(), numero(c.iFinalidade), Data(c.dIni), Data(c.dFim), e.sRazao.left(100),
                documento(e.sCnpj), QString(), e.sUF, e.sIE, e.sCodMun, e.sInsMun.trimmed(), QString(), c.sPerfil,
                QStringLiteral("1")});
    r << Linha(QStringLiteral("0001"), {QStringLiteral("0")});
    r << Linha(QStringLiteral("0005"),
               {e.sFantasia.left(60), limpo(e.sCep), corte(e.sEnd, 60), corte(e.sNum, 10), corte(e.sCompl, 60),
                corte(e.sBairro, 60), corte(e.sTel, 11), QString(), corte(e.sEmail, 255)});
    const TContadorSped& k = s.contador;
    if (k.bExiste)
        r << Linha(QStringLiteral("0100"),
                   {k.sNome, limpo(k.sCpf), k.sCrc, documento(k.sCnpj), limpo(k.sCep), k.sEnd.left(60), k.sNum.left(10),
                    k.sCompl.left(60), k.sBairro.left(60), k.sTel.left(11), k.sFax.left(11), k.sEmail.left(255),
                    k.sCodMun});
    else
        r << Linha(QStringLiteral("0100"), QStringList(13, QString()));

    for (const TParticipanteSped& p : s.participantes) {
        const QString doc = documento(p.sCpfCnpj);
        const bool cpf = doc.size() == 11;
        r << Linha(QStringLiteral("0150"),
                   {corte(p.CodPart(), 60), corte(p.sNome, 100), corte(p.sCodPais, 5), cpf ? QString() : doc,
                    cpf ? doc : QString(), cpf ? QString() : corte(limpo(p.sIE), 14), corte(p.sCodMun, 7),
                    corte(p.sSuframa, 9), corte(p.sEnd, 60), corte(p.sNum, 10), corte(p.sCompl, 60),
                    corte(p.sBairro, 60)});
        alteracoes0175(p, r);
    }

    QSet<QString> unidades;
    for (const TUnidadeSped& u : s.unidades) {
        const QString sUnid = u.sUnid.left(6);
        if (unidades.contains(sUnid))
            continue;
        unidades.insert(sUnid);
        r << Linha(QStringLiteral("0190"), {sUnid, u.sDescricao.left(100)});
    }

    // COD_BARRA of 0220 came with 017; the period's layout, read once above, says whether it goes.
    const bool bCodBarra0220 = layout && layout->sCodigo.toInt() >= 17;
    for (const TProdutoSped& p : s.produtos) {
        r << Linha(QStringLiteral("0200"),
                   {numero(p.iCodEst), p.sDescricao.trimmed(), p.sCodBarra.trimmed(), QString(), p.sUnid.trimmed(),
                    QStringLiteral("00"), p.sNcm.trimmed(), QString(), QString(), QString(), QString(),
                    p.sCest.trimmed()});
        if (p.sDescrAnterior && c.dFim > p.dAntFim) {
            const bool troca = p.dAntFim < p.dAntIni;
            r << Linha(QStringLiteral("0205"), {p.sDescrAnterior->trimmed(), Data(troca ? p.dAntFim : p.dAntIni),
                                                Data(troca ? p.dAntIni : p.dAntFim), QString()});
        }
        if (!p.sCodAnp.trimmed().isEmpty())
            r << Linha(QStringLiteral("0206"), {p.sCodAnp.trimmed()});
        // One conversion a unit; the stock unit itself needs none.
        QSet<QString> convertidas;
        for (const TConversaoSped& cv : p.conversoes) {
            const QString sUnid = cv.sUnid.trimmed().toUpper().left(6);
            if (sUnid.isEmpty() || sUnid == p.sUnid.trimmed().toUpper() || convertidas.contains(sUnid))
                continue;
            convertidas.insert(sUnid);
            QStringList campos{sUnid, Fator(cv.iFatorMilionesimos)};
            if (bCodBarra0220)
                campos << QString();
            r << Linha(QStringLiteral("0220"), campos);
        }
    }
    r << Linha(QStringLiteral("0990"), {numero(r.size() + 1)});
    return r;
}

// ---- block C -------------------------------------------------------------------------------

TDec4 ReducaoBase(const TItemSped& i)
{
    if (i.pRedBC <= 0)
        return 0;
    // vBC × pRedBC / 100 in ten-thousandths, then to whole cents.
    const qint64 bruto = (i.vBC * i.pRedBC) / 100 / 10000;
    return centesimos(bruto) * 100;
}

QList<TC190> AgrupaC190(const QList<TItemSped>& itens)
{
    QList<TC190> r;
    QHash<QString, int> pos;
    for (const TItemSped& i : itens) {
        const QString chave = i.sCstIcms + QLatin1Char('|') + i.sCfop + QLatin1Char('|') + Valor(i.pICMS);
        auto it = pos.find(chave);
        if (it == pos.end()) {
            it = pos.insert(chave, static_cast<int>(r.size()));
            TC190 g;
            g.sCst = i.sCstIcms;
            g.sCfop = i.sCfop;
            g.pICMS = centesimos(i.pICMS) * 100;
            r << g;
        }
        TC190& g = r[*it];
        // The operation's value is what the items come to: their unconditional discount taken off.
        g.vOpr += i.vProd - i.vDesc + i.vICMSST + i.vIPI + i.vFrete + i.vSeg + i.vOutro;
        g.vBC += i.vBC;
        g.vICMS += i.vICMS;
        g.vBCST += i.vBCST;
        g.vST += i.vICMSST;
        g.vRedBC += ReducaoBase(i);
        g.vIPI += i.vIPI;
    }
    return r;
}

namespace {

// COD_SIT of an issued document; empty for one that was never authorised, which the book leaves out.
QString situacaoEmitido(const QString& sStatus)
{
    if (sStatus == QLatin1String("AT") || sStatus == QLatin1String("AD"))
        return QStringLiteral("00");
    if (sStatus == QLatin1String("CN"))
        return QStringLiteral("02");
    if (sStatus == QLatin1String("DN"))
        return QStringLiteral("04");
    return QString();
}

QStringList c100Completo(const TDocumentoSped& d, const QString& sIndOper, const QString& sCodSit, bool bTotalComIbsCbs)
{
    // The document's own total; one that carries none (zero) is its items' sum, discounts off.
    // From the day the calendar says, the total with the IBS, the CBS and the IS where the note
    // carries it (C190's operation value never has them).
    TDec4 vDoc = bTotalComIbsCbs && d.vNFTot != 0 ? d.vNFTot : d.vNF;
    if (vDoc == 0)
        for (const TItemSped& i : d.itens)
            vDoc += i.vProd - i.vDesc + i.vICMSST + i.vIPI + i.vFrete + i.vSeg + i.vOutro;
    const bool nfce = !d.bCompra && d.iModelo == 65;
    const auto st = [nfce](const QString& v) { return nfce ? QString() : v; };
    return {sIndOper, d.bEmitente ? QStringLiteral("0") : QStringLiteral("1"), d.sCodPart, numero(d.iModelo), sCodSit,
            numero(d.iSerie), numero(d.iNumero), d.sChave, Data(d.dEmi), Data(d.dSaiEnt.isValid() ? d.dSaiEnt : d.dEmi),
            Valor(vDoc), d.sIndPag, Valor(d.vDesc), Valor(0), Valor(d.vProd), d.sIndFrt, Valor(d.vFrete), Valor(d.vSeg),
            Valor(d.vOutro), Valor(d.vBC), Valor(d.vICMS), st(Valor(d.vBCST)), st(Valor(d.vST)), st(Valor(d.vIPI)),
            st(Valor(d.vPIS)), st(Valor(d.vCOFINS)), st(Valor(0)), st(Valor(0))};
}

QStringList c170(const TItemSped& i, const TConfigSped& c, bool bAbatimento)
{
    QStringList r{numero(i.nItem), i.sCodItem, i.sDescricao, Quantidade(i.qTrib, 5), i.sUnidTrib.left(2).toUpper(),
                  Valor(i.vProd), Valor(i.vDesc), QStringLiteral("0"), i.sCstIcms, i.sCfop, QString(), Valor(i.vBC),
                  Valor(i.pICMS), Valor(i.vICMS), Valor(i.vBCST), Valor(i.pICMSST), Valor(i.vICMSST),
                  numero(c.iApuraIPI)};
    if (i.vIPI > 0 && c.bIPIc170)
        r << i.sCstIpi << i.sEnqIpi << Valor(i.vBCIpi) << Valor(i.pIPI) << Valor(i.vIPI);
    else
        r << QStringList(5, QString());
    if (i.vPis > 0)
        r << i.sCstPis << Valor(i.vBCPis) << Valor(i.pPis) << Valor(i.qBCPis) << Valor(i.vAliqPis) << Valor(i.vPis);
    else
        r << QStringList(6, QString());
    if (i.vCofins > 0)
        r << i.sCstCofins << Valor(i.vBCCofins) << Valor(i.pCofins) << Valor(i.qBCCofins) << Valor(i.vAliqCofins)
          << Valor(i.vCofins);
    else
        r << QStringList(6, QString());
    r << QString(); // COD_CTA
    // VL_ABAT_NT: the NF-e carries no such abatement; zero, as C100's own field.
    if (bAbatimento)
        r << Valor(0);
    return r;
}

// The apuração's sides as the layout sums them: exits debit and entries credit, but a balance
// transferred between establishments of the company is the other way round (1605 receives a debit
// balance, 5605 sends one away, which is a credit of this one).
bool debito(const QString& sCfop)
{
    return ((sCfop.startsWith(QLatin1Char('5')) || sCfop.startsWith(QLatin1Char('6')) ||
             sCfop.startsWith(QLatin1Char('7'))) &&
            sCfop != QLatin1String("5605")) ||
           sCfop == QLatin1String("1605");
}

bool credito(const QString& sCfop)
{
    return ((sCfop.startsWith(QLatin1Char('1')) || sCfop.startsWith(QLatin1Char('2')) ||
             sCfop.startsWith(QLatin1Char('3'))) &&
            sCfop != QLatin1String("1605")) ||
           sCfop == QLatin1String("5605");
}

} // namespace

TBlocoC BlocoC(const TSnapshotSped& s)
{
    TBlocoC b;
    QStringList& r = b.linhas;
    const std::optional<TLayoutSped> layout = LayoutDoPeriodo(s.cfg.dIni);
    const bool bAbatimento = layout && layout->bAbatimentoC170;
    const bool bTotalComIbsCbs = Calendario::EmVigor(kRegraTotalComIbsCbs, kDocumentoSped, s.cfg.dIni);
    r << Linha(QStringLiteral("C001"), {QStringLiteral("0")});
    for (const TDocumentoSped& d : s.documentos) {
        QString sIndOper, sCodSit;
        if (d.bCompra) {
            sIndOper = d.bSaida && d.bEmitente ? QStringLiteral("1") : QStringLiteral("0");
            sCodSit = QStringLiteral("00");
        } else {
            sIndOper = d.bSaida ? QStringLiteral("1") : QStringLiteral("0");
            sCodSit = situacaoEmitido(d.sStatus);
            if (sCodSit.isEmpty())
                continue;
            if (sCodSit != QLatin1String("00")) {
                QStringList campos{sIndOper, d.bEmitente ? QStringLiteral("0") : QStringLiteral("1"), QString(),
                                   numero(d.iModelo), sCodSit, numero(d.iSerie), numero(d.iNumero), d.sChave};
                campos << QStringList(20, QString());
                r << Linha(QStringLiteral("C100"), campos);
                continue;
            }
        }
        r << Linha(QStringLiteral("C100"), c100Completo(d, sIndOper, sCodSit, bTotalComIbsCbs));
        const bool saida = sIndOper == QLatin1String("1");
        // An NF-e the shop issued to a final consumer in another state, with its share of the
        // ICMS to the destination (and to its own state while the share was split) and the FCP.
        if (!d.bCompra && d.bEmitente && d.iModelo == 55 && (d.vFCPUFDest > 0 || d.vICMSUFDest > 0 || d.vICMSUFRemet > 0)) {
            r << Linha(QStringLiteral("C101"), {Valor(d.vFCPUFDest), Valor(d.vICMSUFDest), Valor(d.vICMSUFRemet)});
            const TDec4 fcp = centesimos(d.vFCPUFDest) * 100, dest = centesimos(d.vICMSUFDest) * 100,
                        rem = centesimos(d.vICMSUFRemet) * 100;
            TDifalUF& uf = b.difal[d.sUFDest.trimmed().toUpper()];
            (saida ? uf.vDebDifal : uf.vCredDifal) += dest;
            (saida ? uf.vDebFcp : uf.vCredFcp) += fcp;
            if (rem > 0) {
                TDifalUF& origem = b.difal[s.empresa.sUF.trimmed().toUpper()];
                (saida ? origem.vDebDifal : origem.vCredDifal) += rem;
            }
        }
        if (saida && d.vBCIss > 0)
            r << Linha(QStringLiteral("C130"), {Valor(d.vServ), Valor(d.vBCIss), Valor(d.vISS), Valor(d.vBCIRRF),
                                                Valor(d.vIRRF), Valor(d.vBCRetPrev), Valor(d.vRetPrev)});
        const bool itens = s.cfg.PerfilComItens() && !d.bEmitente && (d.bCompra || d.iModelo == 55);
        if (itens)
            for (const TItemSped& i : d.itens) {
                r << Linha(QStringLiteral("C170"), c170(i, s.cfg, bAbatimento));
                if (saida && i.vIss > 0)
                    r << Linha(QStringLiteral("C172"), {Valor(i.vBCIss), Valor(i.vAliqIss), Valor(i.vIss)});
                if (saida && (i.qUnidIpi > 0 || i.vUnidIpi > 0))
                    r << Linha(QStringLiteral("C178"), {i.sClEnqIpi, Valor(i.vUnidIpi), Valor(i.qUnidIpi)});
            }
        for (const TC190& g : AgrupaC190(d.itens)) {
            r << Linha(QStringLiteral("C190"), {g.sCst, g.sCfop, Valor(g.pICMS), Valor(g.vOpr), Valor(g.vBC),
                                                Valor(g.vICMS), Valor(g.vBCST), Valor(g.vST), Valor(g.vRedBC),
                                                Valor(g.vIPI), QString()});
            if (debito(g.sCfop))
                b.vDebitos += g.vICMS;
            else if (credito(g.sCfop))
                b.vCreditos += g.vICMS;
        }
    }
    for (const TInutilizacaoSped& v : s.inutilizacoes)
        for (qint64 n = v.iIni; n <= v.iFim; ++n) {
            QStringList campos{QStringLiteral("1"), QStringLiteral("0"), QString(), v.sModelo, QStringLiteral("05"),
                               numero(v.iSerie), numero(n)};
            campos << QStringList(21, QString());
            r << Linha(QStringLiteral("C100"), campos);
        }
    // The indicator says whether the block holds any record between its opening and closing.
    if (r.size() == 1)
        r[0] = Linha(QStringLiteral("C001"), {QStringLiteral("1")});
    r << Linha(QStringLiteral("C990"), {numero(r.size() + 1)});
    return b;
}

// ---- blocks D to 9 -------------------------------------------------------------------------

QStringList BlocoSemDados(const QString& sBloco)
{
    return {Linha(sBloco + QStringLiteral("001"), {QStringLiteral("1")}),
            Linha(sBloco + QStringLiteral("990"), {QStringLiteral("2")})};
}

namespace {

// One state's E310 with no adjustment, deduction or balance of a period before (entered in the
// authority's program): each of DIFAL and FCP its debits less its credits, owed when above zero
// and carried when below.
QString e310(const TDifalUF& u)
{
    const QString z = Valor(0);
    const auto lado = [&z](TDec4 deb, TDec4 cred) {
        const TDec4 saldo = deb - cred;
        const TDec4 devido = saldo > 0 ? saldo : 0, transportar = saldo < 0 ? -saldo : 0;
        return QStringList{z, Valor(deb), z, Valor(cred), z, Valor(devido), z, Valor(devido), Valor(transportar), z};
    };
    const bool mov = u.vDebDifal != 0 || u.vCredDifal != 0 || u.vDebFcp != 0 || u.vCredFcp != 0;
    QStringList campos{mov ? QStringLiteral("1") : QStringLiteral("0")};
    campos << lado(u.vDebDifal, u.vCredDifal) << lado(u.vDebFcp, u.vCredFcp);
    return Linha(QStringLiteral("E310"), campos);
}

} // namespace

QStringList BlocoE(const TSnapshotSped& s, TDec4 vDebitos, TDec4 vCreditos, const QMap<QString, TDifalUF>& difal)
{
    // Adjustments, deductions and the previous balance are entered in the authority's program:
    // zero here. The balance is debits less the entries' credits; a credit left over is carried.
    const QString z = Valor(0);
    const TDec4 saldo = centesimos(vDebitos) * 100 - centesimos(vCreditos) * 100;
    const TDec4 apurado = saldo > 0 ? saldo : 0, transportar = saldo < 0 ? -saldo : 0;
    QStringList r{Linha(QStringLiteral("E001"), {QStringLiteral("0")}),
                  Linha(QStringLiteral("E100"), {Data(s.cfg.dIni), Data(s.cfg.dFim)}),
                  Linha(QStringLiteral("E110"), {Valor(vDebitos), z, z, z, Valor(vCreditos), z, z, z, z, Valor(apurado), z,
                                                 Valor(apurado), Valor(transportar), z})};
    // The DIFAL and FCP of the interstate sales to final consumers, a period for each state.
    for (auto it = difal.cbegin(); it != difal.cend(); ++it) {
        r << Linha(QStringLiteral("E300"), {it.key(), Data(s.cfg.dIni), Data(s.cfg.dFim)});
        r << e310(it.value());
    }
    r << Linha(QStringLiteral("E990"), {numero(r.size() + 1)});
    return r;
}

bool InventarioComH020(const TConfigSped& c)
{
    const int iMotivo = c.iMotInventario + 1;
    return iMotivo >= 2 && iMotivo <= 5;
}

TDec4 ValorItemInventario(const TInventarioSped& i)
{
    // Each field takes the decimals of its own (QTD 3, VL_UNIT 6, VL_ITEM 2): the item's value is
    // rounded once to cents, and the inventory's total is the sum of the values written.
    return centesimos(i.valor * i.qtd / 10000) * 100;
}

QStringList BlocoH(const TSnapshotSped& s)
{
    if (s.cfg.bHsemMov)
        return {Linha(QStringLiteral("H001"), {QStringLiteral("1")}), Linha(QStringLiteral("H990"), {QStringLiteral("2")})};
    QStringList r{Linha(QStringLiteral("H001"), {QStringLiteral("0")})};
    TDec4 total = 0;
    for (const TInventarioSped& i : s.inventario)
        total += ValorItemInventario(i);
    r << Linha(QStringLiteral("H005"), {Data(s.cfg.dFim), Valor(total),
                                        QStringLiteral("0") + numero(s.cfg.iMotInventario + 1)});
    const bool h020 = InventarioComH020(s.cfg);
    for (const TInventarioSped& i : s.inventario) {
        const TDec4 vItem = ValorItemInventario(i);
        r << Linha(QStringLiteral("H010"), {numero(i.iCodEst), i.sUnid, Quantidade(i.qtd, 3), Quantidade(i.valor, 6),
                                            Quantidade(vItem, 2), QStringLiteral("0"), QString(), QString(), QString(),
                                            Quantidade(vItem, 2)}); // VL_ITEM_IR: the item's value, as VL_ITEM
        // The item's value is the base; the ICMS on it at the item's rate, to cents.
        if (h020)
            r << Linha(QStringLiteral("H020"), {i.sCstIcms, Valor(vItem), Valor(centesimos(vItem * i.pIcms / 1000000) * 100)});
    }
    r << Linha(QStringLiteral("H990"), {numero(r.size() + 1)});
    return r;
}

QStringList Bloco1(const TConfigSped& c)
{
    const std::optional<TLayoutSped> layout = LayoutDoPeriodo(c.dIni);
    const int n = layout ? layout->iIndicadores1010 : 9;
    return {Linha(QStringLiteral("1001"), {QStringLiteral("0")}), Linha(QStringLiteral("1010"), QStringList(n, QStringLiteral("N"))),
            Linha(QStringLiteral("1990"), {QStringLiteral("3")})};
}

QStringList Bloco9(const QStringList& linhasAntes)
{
    QStringList codigos{QStringLiteral("0000")};
    QHash<QString, int> contagem;
    for (const QString& l : linhasAntes) {
        const QString c = RegistroDe(l);
        if (!contagem.contains(c) && c != QLatin1String("0000"))
            codigos << c;
        ++contagem[c];
    }
    QStringList r{Linha(QStringLiteral("9001"), {QStringLiteral("0")})};
    const int n = static_cast<int>(codigos.size());
    for (const QString& c : codigos)
        r << Linha(QStringLiteral("9900"), {c, numero(contagem.value(c))});
    r << Linha(QStringLiteral("9900"), {QStringLiteral("9001"), QStringLiteral("1")})
      << Linha(QStringLiteral("9900"), {QStringLiteral("9900"), numero(n + 4)})
      << Linha(QStringLiteral("9900"), {QStringLiteral("9990"), QStringLiteral("1")})
      << Linha(QStringLiteral("9900"), {QStringLiteral("9999"), QStringLiteral("1")})
      << Linha(QStringLiteral("9990"), {numero(n + 7)})
      << Linha(QStringLiteral("9999"), {numero(linhasAntes.size() + n + 7)});
    return r;
}

QStringList Arquivo(const TSnapshotSped& s, const std::function<void(const QString&)>& progresso)
{
    const TConfigSped& c = s.cfg;
    QStringList r;
    // Never a file under another period's layout.
    if (!ProblemaLayout(c).isEmpty())
        return r;
    const auto bloco = [&](const QString& sBloco, const auto& gera) {
        if (progresso)
            progresso(QStringLiteral("Gerando BLOCO ") + sBloco + QStringLiteral(" - Registro ") + sBloco + QStringLiteral("001"));
        r << gera();
        if (progresso)
            progresso(QStringLiteral("Gerando BLOCO ") + sBloco + QStringLiteral(" - Registro ") + sBloco + QStringLiteral("990 ") +
                      QString::number(r.size()));
    };
    if (c.bBloco0)
        bloco(QStringLiteral("0"), [&] { return Bloco0(s); });
    // Block B is the ISS of the Distrito Federal's taxpayers; the file of any other opens and
    // closes it without data, and every layout from 013 has it between blocks 0 and C.
    if (TemBlocoB(c))
        bloco(QStringLiteral("B"), [] { return BlocoSemDados(QStringLiteral("B")); });
    TDec4 vDebitos = 0, vCreditos = 0;
    QMap<QString, TDifalUF> difal;
    if (c.bBlocoC)
        bloco(QStringLiteral("C"), [&] {
            TBlocoC b = BlocoC(s);
            vDebitos = b.vDebitos;
            vCreditos = b.vCreditos;
            difal = b.difal;
            return b.linhas;
        });
    if (c.bBlocoD)
        bloco(QStringLiteral("D"), [] { return BlocoSemDados(QStringLiteral("D")); });
    if (c.bBlocoE)
        bloco(QStringLiteral("E"), [&] { return BlocoE(s, vDebitos, vCreditos, difal); });
    if (c.bBlocoG)
        bloco(QStringLiteral("G"), [] { return BlocoSemDados(QStringLiteral("G")); });
    if (c.bBlocoH)
        bloco(QStringLiteral("H"), [&] { return BlocoH(s); });
    if (c.bBlocoK)
        bloco(QStringLiteral("K"), [] { return BlocoSemDados(QStringLiteral("K")); });
    if (c.bBloco1)
        bloco(QStringLiteral("1"), [&] { return Bloco1(c); });
    if (c.bBloco9)
        bloco(QStringLiteral("9"), [&] { return Bloco9(r); });
    return r;
}

} // namespace Sped
