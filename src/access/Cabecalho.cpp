#include "access/Cabecalho.h"

#include "reports/Relatorio.h"

#include "access/CadAuto.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/TextoArquivos.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>

// ---- files and drawing helpers ----------------------------------------------------------------

QString Cabecalho::CaminhoBmp() { return Instalacao::Arquivo(QStringLiteral("CABECALHO.bmp")); }
QString Cabecalho::CaminhoJpg() { return Instalacao::Arquivo(QStringLiteral("CABECALHO.jpg")); }

bool Cabecalho::GravaArquivos(const QImage& imagem, QString* erro)
{
    return ImagemCabecalho::GravaArquivos(imagem, QSize(kLargura, kAltura), CaminhoBmp(), CaminhoJpg(), erro);
}

// ---- the automatic header ----------------------------------------------------------------------

const QString TCabecalhoAutomatico::kJanela = QStringLiteral("frmCadAuto");
const QString TCabecalhoAutomatico::kTipoRotulo = QStringLiteral("tcxlabel");

const QList<QStringList>& TCabecalhoAutomatico::Linhas()
{
    static const QList<QStringList> linhas = {
        {QStringLiteral("clNomeZev")},
        {QStringLiteral("clEspec")},
        {QStringLiteral("clEnd"), QStringLiteral("clBai")},
        {QStringLiteral("clCidade"), QStringLiteral("clCep")},
        {QStringLiteral("clCGC"), QStringLiteral("clIE")},
        {QStringLiteral("clTel")},
        {QStringLiteral("clEmail"), QStringLiteral("clSite")},
    };
    return linhas;
}

QStringList TCabecalhoAutomatico::Rotulos()
{
    QStringList r;
    for (const QStringList& l : Linhas())
        r << l;
    return r;
}

QHash<QString, QString> TCabecalhoAutomatico::Textos(const std::function<QString(const QString&)>& campo)
{
    const auto c = [&](const char* coluna) { return campo(QString::fromLatin1(coluna)); };
    // The CEP as its box shows it: kept without the hyphen, shown with it.
    QString cep = c("CM_CEP");
    if (cep.size() > 5 && !cep.contains(QLatin1Char('-')))
        cep.insert(5, QLatin1Char('-'));
    const QString uf = c("CM_UF");
    return {
        {QStringLiteral("clNomeZev"), c("CM_RAZ_SOC")},
        {QStringLiteral("clEspec"), c("CM_ESP_CIA")},
        {QStringLiteral("clEnd"), c("CM_END") + QLatin1Char(',') + c("CM_NUM_END")},
        {QStringLiteral("clBai"), c("CM_BAI")},
        {QStringLiteral("clCidade"), uf.isEmpty() ? c("CM_CID") : c("CM_CID") + QLatin1Char('-') + uf},
        {QStringLiteral("clCep"), cep},
        {QStringLiteral("clCGC"), QStringLiteral("CNPJ: ") + c("CM_CNPJ")},
        {QStringLiteral("clIE"), QStringLiteral("IE: ") + c("CM_IE")},
        {QStringLiteral("clTel"), c("CM_TELS")},
        {QStringLiteral("clEmail"), c("CM_MAIL")},
        {QStringLiteral("clSite"), c("CM_SITE")},
    };
}

QFont TCabecalhoAutomatico::FontePadrao(const QString& rotulo)
{
    QFont f(QStringLiteral("Arial"), rotulo == QLatin1String("clNomeZev") ? 14 : 9);
    f.setBold(rotulo == QLatin1String("clNomeZev"));
    return f;
}

QList<TRotuloCabecalho> TCabecalhoAutomatico::Le()
{
    m_p.AbreAut();
    const QHash<QString, QString> textos = Textos([this](const QString& coluna) { return m_p.QryAut.Texto(coluna); });
    QList<TRotuloCabecalho> r;
    for (const QString& nome : Rotulos()) {
        TRotuloCabecalho rotulo{nome, textos.value(nome), FontePadrao(nome), QColor(Qt::black)};
        try {
            const QVariant fonte = m_p.RecuperaStorage(kJanela, nome, kTipoRotulo, QStringLiteral("Font"));
            QFont f;
            if (fonte.isValid() && Cabecalho::TextoParaFonte(fonte.toString(), f))
                rotulo.fonte = f;
            const QVariant cor = m_p.RecuperaStorage(kJanela, nome, kTipoRotulo, QStringLiteral("Color"));
            if (cor.metaType().id() == QMetaType::QColor)
                rotulo.cor = cor.value<QColor>();
        } catch (const TErroBanco&) {
            // the label keeps its default look
        }
        r << rotulo;
    }
    return r;
}

QImage TCabecalhoAutomatico::Desenha(const QList<TRotuloCabecalho>& rotulos)
{
    QImage imagem(Cabecalho::kLargura, Cabecalho::kAltura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    constexpr int kEspaco = 14; // between two labels of one row

    struct TLinha {
        QList<const TRotuloCabecalho*> rotulos;
        int largura = 0;
        int altura = 0;
    };
    QList<TLinha> linhas;
    for (const QStringList& nomes : Linhas()) {
        TLinha linha;
        for (const QString& nome : nomes) {
            auto it = std::find_if(rotulos.begin(), rotulos.end(), [&](const TRotuloCabecalho& r) { return r.nome == nome; });
            if (it == rotulos.end() || it->texto.trimmed().isEmpty())
                continue;
            const QFontMetrics fm(it->fonte, &imagem);
            linha.largura += (linha.rotulos.isEmpty() ? 0 : kEspaco) + fm.horizontalAdvance(it->texto);
            linha.altura = std::max(linha.altura, fm.height());
            linha.rotulos << &*it;
        }
        if (!linha.rotulos.isEmpty())
            linhas << linha;
    }
    int total = 0;
    for (const TLinha& l : linhas)
        total += l.altura;
    int y = std::max(0, (Cabecalho::kAltura - total) / 2);
    for (const TLinha& l : linhas) {
        int x = std::max(0, (Cabecalho::kLargura - l.largura) / 2);
        for (const TRotuloCabecalho* r : l.rotulos) {
            const QFontMetrics fm(r->fonte, &imagem);
            pintor.setFont(r->fonte);
            pintor.setPen(r->cor);
            pintor.drawText(x, y + (l.altura - fm.height()) / 2 + fm.ascent(), r->texto);
            x += fm.horizontalAdvance(r->texto) + kEspaco;
        }
        y += l.altura;
    }
    return imagem;
}

void TCabecalhoAutomatico::DefineTextos(TRelatorio& r)
{
    m_p.AbreAut();
    QHash<QString, QString> t = Textos([this](const QString& coluna) { return m_p.QryAut.Texto(coluna); });
    for (QString& v : t)
        v = v.trimmed();
    const auto junta = [](const QString& a, const QString& b) { return (a + QStringLiteral("  ") + b).trimmed(); };
    r.DefineParametro(QStringLiteral("clNomeZev"), t.value(QStringLiteral("clNomeZev")));
    r.DefineParametro(QStringLiteral("clEspec"), t.value(QStringLiteral("clEspec")));
    r.DefineParametro(QStringLiteral("clEnd"), junta(t.value(QStringLiteral("clEnd")), t.value(QStringLiteral("clCep"))));
    r.DefineParametro(QStringLiteral("clBai"), t.value(QStringLiteral("clBai")));
    r.DefineParametro(QStringLiteral("clCidade"), t.value(QStringLiteral("clCidade")));
    r.DefineParametro(QStringLiteral("clTel"), t.value(QStringLiteral("clTel")));
    r.DefineParametro(QStringLiteral("clDocs"), junta(t.value(QStringLiteral("clIE")), t.value(QStringLiteral("clCGC"))));
    r.DefineParametro(QStringLiteral("clEmail"), junta(t.value(QStringLiteral("clEmail")), t.value(QStringLiteral("clSite"))));
}

QString TCabecalhoAutomatico::UsaCab()
{
    QSqlQuery q(m_p.DBAUTO());
    const QString usa = q.exec(QStringLiteral("SELECT FIRST 1 CM_USA_CAB FROM TAB_CON_FIG ORDER BY CM_COD_CFG")) && q.next()
                            ? q.value(0).toString().trimmed().toUpper()
                            : QString();
    return usa.isEmpty() ? QStringLiteral("AUTO") : usa;
}

bool TCabecalhoAutomatico::Atualiza(QString* erro)
{
    if (UsaCab() != QLatin1String("AUTO"))
        return true;
    return Cabecalho::GravaArquivos(Desenha(Le()), erro);
}

// ---- the simple header designer ----------------------------------------------------------------

namespace {

QString colunaLinha(int n, const char* parte) { return QStringLiteral("CM_LN%1_%2").arg(n).arg(QString::fromLatin1(parte)); }

QVariant blob(const QByteArray& b) { return b.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(b); }

// The header columns the designer edits, with their values.
TValoresLinha colunasCabecalho(const TComposicaoCab& c)
{
    TValoresLinha r;
    for (int i = 0; i < 4; ++i) {
        const TLinhaCab& l = c.linhas[i];
        r << qMakePair(colunaLinha(i + 1, "TXT"), QVariant(l.texto)) << qMakePair(colunaLinha(i + 1, "TOP"), QVariant(l.topo))
          << qMakePair(colunaLinha(i + 1, "COR"), QVariant(l.cor)) << qMakePair(colunaLinha(i + 1, "ALI_GN"), QVariant(l.alinhamento))
          << qMakePair(colunaLinha(i + 1, "FONTE"), QVariant(l.fonte));
    }
    r << qMakePair(QStringLiteral("CM_BOR_DA"), QVariant(c.borda)) << qMakePair(QStringLiteral("CM_LRG_BRD"), QVariant(c.larguraBorda))
      << qMakePair(QStringLiteral("CM_USA_IMG"), QVariant(c.usaImagem)) << qMakePair(QStringLiteral("CM_IMG_CBC"), blob(c.logo))
      << qMakePair(QStringLiteral("CM_IMG_CBC_CNT"), QVariant(c.logoCnt)) << qMakePair(QStringLiteral("CM_IMG_CBC_STR"), QVariant(c.logoStr))
      << qMakePair(QStringLiteral("CM_IMG_CBC_PRO"), QVariant(c.logoPro)) << qMakePair(QStringLiteral("CM_IMG_TOT"), blob(c.imagem))
      << qMakePair(QStringLiteral("CM_IMG_TOT_CNT"), QVariant(c.imgCnt)) << qMakePair(QStringLiteral("CM_IMG_TOT_STR"), QVariant(c.imgStr))
      << qMakePair(QStringLiteral("CM_IMG_TOT_PRO"), QVariant(c.imgPro));
    return r;
}

// What the seeded row holds beyond the header: the footer and the watermark, kept, not edited.
TValoresLinha colunasSemente()
{
    const int topos[] = {1, 16, 30, 66};
    const TComposicaoCab sugestao = TMontCabSimpli::Sugestao();
    TValoresLinha r = {{QStringLiteral("CM_COD_ESC"), 1}, {QStringLiteral("CM_USA_MRC"), QStringLiteral("N")}};
    for (int i = 0; i < 4; ++i)
        r << qMakePair(colunaLinha(i + 1, "ROD_TXT"), QVariant(sugestao.linhas[i].texto))
          << qMakePair(colunaLinha(i + 1, "ROD_TOP"), QVariant(topos[i]))
          << qMakePair(colunaLinha(i + 1, "ROD_COR"), QVariant(QStringLiteral("080000")))
          << qMakePair(colunaLinha(i + 1, "ROD_ALI_GN"), QVariant(QStringLiteral("taLeftJustify")))
          << qMakePair(colunaLinha(i + 1, "ROD_FONTE"), QVariant(QStringLiteral("MS Sans Serif,8,[]")));
    r << qMakePair(QStringLiteral("CM_BOR_DA_ROD"), QVariant(QStringLiteral("N")))
      << qMakePair(QStringLiteral("CM_USA_IMG_ROD"), QVariant(QStringLiteral("N")))
      << qMakePair(QStringLiteral("CM_IMG_ROD_PRO"), QVariant(QStringLiteral("N")))
      << qMakePair(QStringLiteral("CM_IMG_ROD_CNT"), QVariant(QStringLiteral("N")))
      << qMakePair(QStringLiteral("CM_IMG_ROD_TOT_STR"), QVariant(QStringLiteral("N")));
    return r;
}

} // namespace

TComposicaoCab TMontCabSimpli::Sugestao()
{
    TComposicaoCab c;
    const char* const textos[] = {"(sugestão) Informe Razão Social", "(sugestão) Informe os serviços prestados",
                                  "(sugestão) Informe Telefones / e-mail", "(sugestão) Informe Endereço CNPJ /IE / IM"};
    const int topos[] = {5, 25, 45, 138};
    for (int i = 0; i < 4; ++i)
        c.linhas[i] = {s(textos[i]), topos[i], QStringLiteral("080000"), QStringLiteral("taCenter"), QStringLiteral("Arial,10,[]")};
    c.borda = QStringLiteral("N");
    c.larguraBorda = 1;
    c.usaImagem = QStringLiteral("N");
    c.logoCnt = c.logoStr = c.logoPro = QStringLiteral("N");
    c.imgCnt = c.imgStr = c.imgPro = QStringLiteral("N");
    return c;
}

void TMontCabSimpli::Abre()
{
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, QStringLiteral("SELECT FIRST 1 * FROM TAB_CAB_ECA_LHO ORDER BY CM_COD_CAB"));
    if (!q.next()) {
        // The first opening: the suggested composition, under the key Incrementa gives (1 on a new database).
        int chave = -1;
        GravaLinhaUnica(m_p, QStringLiteral("TAB_CAB_ECA_LHO"), QStringLiteral("CM_COD_CAB"), chave,
                        colunasCabecalho(Sugestao()) + colunasSemente());
        Executa(q, QStringLiteral("SELECT FIRST 1 * FROM TAB_CAB_ECA_LHO ORDER BY CM_COD_CAB"));
        if (!q.next())
            throw TErroBanco(s("A montagem do cabeçalho não pôde ser lida."));
    }
    const QSqlRecord r = q.record();
    const auto t = [&](const QString& coluna) { return r.value(coluna).toString(); };
    m_chave = r.value(QStringLiteral("CM_COD_CAB")).toInt();
    TComposicaoCab c;
    for (int i = 0; i < 4; ++i)
        c.linhas[i] = {t(colunaLinha(i + 1, "TXT")), r.value(colunaLinha(i + 1, "TOP")).toInt(), t(colunaLinha(i + 1, "COR")),
                       t(colunaLinha(i + 1, "ALI_GN")), t(colunaLinha(i + 1, "FONTE"))};
    c.borda = t(QStringLiteral("CM_BOR_DA"));
    c.larguraBorda = r.value(QStringLiteral("CM_LRG_BRD")).toInt();
    c.usaImagem = t(QStringLiteral("CM_USA_IMG"));
    c.logo = r.value(QStringLiteral("CM_IMG_CBC")).toByteArray();
    c.logoCnt = t(QStringLiteral("CM_IMG_CBC_CNT"));
    c.logoStr = t(QStringLiteral("CM_IMG_CBC_STR"));
    c.logoPro = t(QStringLiteral("CM_IMG_CBC_PRO"));
    c.imagem = r.value(QStringLiteral("CM_IMG_TOT")).toByteArray();
    c.imgCnt = t(QStringLiteral("CM_IMG_TOT_CNT"));
    c.imgStr = t(QStringLiteral("CM_IMG_TOT_STR"));
    c.imgPro = t(QStringLiteral("CM_IMG_TOT_PRO"));
    m_gravada = c;
    Composicao = c;
}

bool TMontCabSimpli::Salva()
{
    try {
        GravaLinhaUnica(m_p, QStringLiteral("TAB_CAB_ECA_LHO"), QStringLiteral("CM_COD_CAB"), m_chave, colunasCabecalho(Composicao));
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return false;
    }
    m_gravada = Composicao;
    return true;
}

void TMontCabSimpli::SaiDoCampo()
{
    if (Modificado())
        Salva();
}

void TMontCabSimpli::EnterNoCampo()
{
    if (!Modificado())
        return;
    Composicao.borda = QStringLiteral("S");
    Salva();
}

void TMontCabSimpli::Cancela()
{
    Composicao = m_gravada;
}

QImage TMontCabSimpli::Desenha(const TComposicaoCab& c)
{
    QImage imagem(Cabecalho::kLargura, Cabecalho::kAltura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    if (Texto::StringToBoolean(c.usaImagem)) {
        Cabecalho::DesenhaImagem(pintor, QRect(1, 1, 709, 153), QImage::fromData(c.imagem), ImagemCabecalho::Ajuste(c.imgCnt, c.imgStr, c.imgPro));
    } else {
        Cabecalho::DesenhaImagem(pintor, QRect(4, 3, 154, 149), QImage::fromData(c.logo), ImagemCabecalho::Ajuste(c.logoCnt, c.logoStr, c.logoPro));
        for (const TLinhaCab& l : c.linhas) {
            QFont fonte(QStringLiteral("Tahoma"), 8);
            Cabecalho::TextoParaFonte(l.fonte, fonte);
            const QColor cor = Texto::HexToTColor(l.cor);
            Qt::Alignment alinhamento = Qt::AlignLeft;
            if (l.alinhamento == QLatin1String("taCenter"))
                alinhamento = Qt::AlignHCenter;
            else if (l.alinhamento == QLatin1String("taRightJustify"))
                alinhamento = Qt::AlignRight;
            const QFontMetrics fm(fonte, &imagem);
            pintor.setFont(fonte);
            pintor.setPen(cor.isValid() ? cor : QColor(Qt::black));
            // Each line is a label exactly 530 pixels wide at left 172; its alignment works inside.
            pintor.drawText(QRect(172, l.topo, 530, fm.height()), int(alinhamento | Qt::AlignTop | Qt::TextSingleLine), l.texto);
        }
    }
    // The border is drawn last so that no picture covers it.
    if (Texto::StringToBoolean(c.borda) && c.larguraBorda > 0) {
        const int w = std::min(c.larguraBorda, Cabecalho::kAltura / 2);
        pintor.fillRect(0, 0, Cabecalho::kLargura, w, Qt::black);
        pintor.fillRect(0, Cabecalho::kAltura - w, Cabecalho::kLargura, w, Qt::black);
        pintor.fillRect(0, 0, w, Cabecalho::kAltura, Qt::black);
        pintor.fillRect(Cabecalho::kLargura - w, 0, w, Cabecalho::kAltura, Qt::black);
    }
    return imagem;
}

bool TMontCabSimpli::UtilizaNovoCabecalho()
{
    IMensagens& msg = m_p.Mensagens();
    if (!msg.Pergunta(s("O cabeçalho atual será substituído pelo cabeçalho simplificado criado acima. Deseja continuar?"),
                      QStringLiteral("Pergunta")))
        return false;
    QString erro;
    if (!Cabecalho::GravaArquivos(Desenha(Composicao), &erro)) {
        msg.Erro(s("Não foi possível gravar o cabeçalho; o cabeçalho anterior foi mantido.\r") + erro);
        return false;
    }
    return true;
}

bool TMontCabSimpli::SalvaAlteracoes()
{
    UtilizaNovoCabecalho();
    return !Modificado() || Salva();
}

bool TMontCabSimpli::Fecha()
{
    if (!Modificado())
        return true;
    if (m_p.Mensagens().Pergunta(s("As alterações na montagem de cabeçalho não foram salvas. Deseja salvar as alterações?"),
                                 QStringLiteral("Pergunta")))
        return Salva();
    Cancela();
    return true;
}

bool TMontCabSimpli::DefineLogo(const QImage& imagem)
{
    if (imagem.isNull())
        return false;
    Composicao.logo = ImagemCabecalho::ComoBitmap(imagem);
    return true;
}

void TMontCabSimpli::RemoveLogo()
{
    Composicao.logo.clear();
}

bool TMontCabSimpli::LigaImagem()
{
    Composicao.usaImagem = QStringLiteral("S");
    return !Modificado() || Salva();
}

bool TMontCabSimpli::DefineImagem(const QImage& imagem)
{
    if (imagem.isNull())
        return false;
    Composicao.imagem = ImagemCabecalho::ComoBitmap(imagem);
    return true;
}

void TMontCabSimpli::RemoveImagem()
{
    Composicao.usaImagem = QStringLiteral("N");
    Composicao.imagem.clear();
    if (Modificado())
        Salva();
}
