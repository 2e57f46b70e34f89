#include "reports/Relatorio.h"

#include "ui/Aplicacao.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/TextoArquivos.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>

struct TRelatorio::TColocada {
    const TBandaRelatorio* banda = nullptr;
    double y = 0;          // mm from the top of the printable area
    qsizetype linha = -1;  // the row its fields show
    qsizetype ini = 0;     // rows its totals run over, ini..fim (none when ini > fim)
    qsizetype fim = -1;
    const TDadosRelatorio* dados = nullptr; // the rows of the part it belongs to
};

struct TRelatorio::TPagina {
    QList<TColocada> bandas;
};

namespace {

constexpr double kFolga = 1e-6; // mm: sums of band heights are not exact

// A value as a number: numbers as they are, texts written with the decimal comma or point.
bool numero(const QVariant& v, double& d)
{
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        bool ok = false;
        d = Texto::StrToFloat(t, &ok);
        if (!ok)
            d = t.toDouble(&ok);
        return ok;
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
    case QMetaType::QByteArray:
    case QMetaType::Bool:
        return false;
    default: {
        bool ok = false;
        d = v.toDouble(&ok);
        return ok;
    }
    }
}

bool dataHora(const QVariant& v, QDateTime& dt)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        dt = QDateTime(v.toDate(), QTime(0, 0));
        return dt.isValid();
    case QMetaType::QDateTime:
        dt = v.toDateTime();
        return dt.isValid();
    case QMetaType::QTime:
        dt = QDateTime(QDate(1899, 12, 30), v.toTime());
        return dt.isValid();
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        const QDate d = Texto::StrToDate(t);
        if (d.isValid()) {
            dt = QDateTime(d, QTime(0, 0));
            return true;
        }
        dt = QDateTime::fromString(t, Qt::ISODate);
        return dt.isValid();
    }
    default:
        return false;
    }
}

// A date picture in the Delphi manner the system's layouts use: YYYY or YY, M or MM, D or DD,
// H or HH, N or NN (minutes; M right after an hour also means minutes), S or SS, any case; text
// in quotes and every other character as it stands.
QString formataData(const QString& formato, const QDateTime& dt)
{
    QString r;
    bool aposHora = false;
    for (qsizetype i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype fimAspas = formato.indexOf(c, i + 1);
            const qsizetype ate = fimAspas < 0 ? formato.size() : fimAspas;
            r += formato.mid(i + 1, ate - i - 1);
            i = ate + 1;
            continue;
        }
        const QChar u = c.toUpper();
        qsizetype n = 1;
        while (i + n < formato.size() && formato.at(i + n).toUpper() == u)
            ++n;
        auto numeroCom = [&](int valor) {
            return n >= 2 ? QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')) : QString::number(valor);
        };
        if (u == QLatin1Char('Y')) {
            r += n >= 3 ? QStringLiteral("%1").arg(dt.date().year(), 4, 10, QLatin1Char('0'))
                        : QStringLiteral("%1").arg(dt.date().year() % 100, 2, 10, QLatin1Char('0'));
        } else if (u == QLatin1Char('M')) {
            r += aposHora ? numeroCom(dt.time().minute()) : numeroCom(dt.date().month());
        } else if (u == QLatin1Char('D')) {
            r += numeroCom(dt.date().day());
        } else if (u == QLatin1Char('H')) {
            r += numeroCom(dt.time().hour());
        } else if (u == QLatin1Char('N')) {
            r += numeroCom(dt.time().minute());
        } else if (u == QLatin1Char('S')) {
            r += numeroCom(dt.time().second());
        } else {
            r += formato.mid(i, n);
            i += n;
            continue;
        }
        aposHora = u == QLatin1Char('H');
        i += n;
    }
    return r;
}

QImage imagemDe(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QImage:
        return v.value<QImage>();
    case QMetaType::QPixmap:
        return v.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        return QImage::fromData(v.toByteArray());
    case QMetaType::QString: {
        const QString caminho = v.toString();
        return caminho.isEmpty() ? QImage() : QImage(caminho);
    }
    default:
        return {};
    }
}

// Whether a parameter shows the items that name it in "visivel": a value, not empty, not false.
bool ligado(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return !v.toString().trimmed().isEmpty();
}

QFont fonteQt(const TFonteRelatorio& f)
{
    // The program's own family for the one the layout names ("Arial"), so every machine's PDF
    // embeds the same font and lays its text out alike.
    QFont q(TAplicacao::Familia(f.familia));
    q.setPointSizeF(f.tamanho);
    q.setBold(f.negrito);
    q.setItalic(f.italico);
    q.setUnderline(f.sublinhado);
    // Without ligatures: text copied or searched in the PDF keeps "fi" as two letters.
    q.setStyleStrategy(QFont::PreferNoShaping);
    return q;
}

// Where the layout's page goes on the device, which may not take the margins asked for.
struct TEscala {
    double pxMmX = 1, pxMmY = 1;
    QPointF origemMm;
    QPointF Ponto(double xMm, double yMm) const
    {
        return {(origemMm.x() + xMm) * pxMmX, (origemMm.y() + yMm) * pxMmY};
    }
    QRectF Retangulo(double xMm, double yMm, double lMm, double aMm) const
    {
        return {Ponto(xMm, yMm), QSizeF(lMm * pxMmX, aMm * pxMmY)};
    }
};

} // namespace

void TRelatorio::DefineEmpresa()
{
    DefineParametro(QStringLiteral("empresa"),
                    Sql::Primeiro(m_principal.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_FAN_TAS FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"))
                        .toString());
}

TRelatorio::TRelatorio(TDMPrincipal& principal, const QString& sLayout) :
    m_principal(principal), m_layout(TLayoutRelatorio::Carrega(sLayout, m_erro))
{
    m_parametros.insert(QStringLiteral("cabecalho"), principal.DevolvePathCabecalho());
}

TRelatorio::TRelatorio(TDMPrincipal& principal, const QByteArray& layoutJson) :
    m_principal(principal), m_layout(TLayoutRelatorio::Le(layoutJson, m_erro))
{
    m_parametros.insert(QStringLiteral("cabecalho"), principal.DevolvePathCabecalho());
}

QString TRelatorio::Formata(const QVariant& valor, const QString& formato)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (formato.isEmpty()) {
        switch (valor.typeId()) {
        case QMetaType::QDate:
            return Texto::DateToStr(valor.toDate());
        case QMetaType::QDateTime:
            return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        case QMetaType::QTime:
            return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
        case QMetaType::Double:
        case QMetaType::Float:
            return Texto::FloatToStr(valor.toDouble());
        default:
            return valor.toString();
        }
    }
    // A number picture holds "0" or "#"; a date picture never does.
    if (formato.contains(QLatin1Char('#')) || formato.contains(QLatin1Char('0'))) {
        double d = 0;
        return numero(valor, d) ? Texto::FormatFloat(formato, d) : valor.toString();
    }
    QDateTime dt;
    return dataHora(valor, dt) ? formataData(formato, dt) : valor.toString();
}

QString TRelatorio::CaminhoPDF(const QString& sCaminho)
{
    // The extension is compared in any case and the path keeps its own: names are case-sensitive
    // here, and the folder the user chose may not exist in capitals. A name without a folder goes
    // to the PDF folder, not to wherever the program was started from.
    const QString caminho = Texto::CaminhoNaPastaPDF(sCaminho);
    if (caminho.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return caminho;
    return caminho + QStringLiteral(".PDF");
}

QString TRelatorio::NomePDFTemporario(const QString& sTexto)
{
    return Texto::GeraNomeArqPDF(sTexto + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128)) + QStringLiteral(".pdf");
}

bool TRelatorio::TemPagina(const QString& sPagina) const
{
    return m_layout && m_layout->Pagina(sPagina) && !m_paginasFora.contains(sPagina);
}

bool TRelatorio::confereCampos(const TLayoutRelatorio& parte, const TDadosRelatorio& dados)
{
    if (dados.Colunas().isEmpty())
        return true; // no rows were given: fields print empty
    for (const QString& c : parte.CamposUsados())
        if (dados.Coluna(c) < 0) {
            m_erro = QStringLiteral("o campo \"%1\" não está nos dados do relatório").arg(c);
            return false;
        }
    return true;
}

bool TRelatorio::pagina(QList<TPagina>& paginas, double& alturaBobina)
{
    paginas.clear();
    alturaBobina = 0;
    if (!m_layout)
        return false;
    m_erro.clear();
    // The first part, then each further page still in, each over its own rows.
    static const TDadosRelatorio semLinhas;
    QList<QPair<const TLayoutRelatorio*, const TDadosRelatorio*>> partes = {{&*m_layout, &m_dados}};
    for (const TLayoutRelatorio& p : m_layout->paginas)
        if (!m_paginasFora.contains(p.nome)) {
            const auto it = m_dadosPaginas.constFind(p.nome);
            partes.append({&p, it != m_dadosPaginas.cend() ? &*it : &semLinhas});
        }
    for (const auto& [parte, dados] : partes)
        if (!confereCampos(*parte, *dados)) {
            if (parte != &*m_layout)
                m_erro = parte->nome + QStringLiteral(": ") + m_erro;
            return false;
        }

    double y = 0;
    for (const auto& [parte, dados] : partes)
        paginaParte(*parte, *dados, paginas, y);
    if (m_layout->bobina)
        alturaBobina = y + m_layout->margens.top() + m_layout->margens.bottom();
    return true;
}

// One part laid out on pages of its own: the first part on the first page, a further page on a
// new one (on a roll, each part goes on where the one before ended). y: where the roll stands.
void TRelatorio::paginaParte(const TLayoutRelatorio& l, const TDadosRelatorio& dados, QList<TPagina>& paginas, double& y)
{
    const qsizetype n = dados.Linhas();
    const qsizetype ultima = n - 1;
    const double rodape = l.rodapePagina.existe ? l.rodapePagina.altura : 0;
    // A roll has no page to fill: it runs as long as its content.
    const double limite = (l.bobina ? std::numeric_limits<double>::infinity() : l.AlturaUtil()) - rodape;
    bool aberta = false; // whether the part has a page yet

    double topo = 0; // where the rows start on the current page
    qsizetype iniPag = -1, fimPag = -1;

    auto poe = [&](const TBandaRelatorio& b, double em, qsizetype linha, qsizetype ini, qsizetype fim) {
        paginas.last().bandas.append(TColocada{&b, em, linha, ini, fim, &dados});
    };
    auto fecha = [&] {
        if (!aberta || !l.rodapePagina.existe)
            return;
        const qsizetype linha = fimPag >= 0 ? fimPag : ultima;
        poe(l.rodapePagina, l.bobina ? y : limite, linha, iniPag >= 0 ? iniPag : 0, fimPag);
        if (l.bobina)
            y += rodape;
    };
    auto abre = [&] {
        fecha();
        const bool primeira = !aberta;
        // A part that continues the one before stays on its page while its opening bands and a
        // first row still fit there.
        const double abertura = (l.titulo.existe ? l.titulo.altura : 0) +
                                (l.cabecalhoColunas.existe ? l.cabecalhoColunas.altura : 0) +
                                (l.detalhe.existe ? l.detalhe.altura : 0);
        const bool segue = primeira && l.continua && y + abertura <= limite + kFolga;
        if ((!l.bobina && !segue) || paginas.isEmpty()) {
            paginas.append(TPagina{});
            y = 0;
        }
        aberta = true;
        iniPag = fimPag = -1;
        if (primeira && l.titulo.existe) {
            poe(l.titulo, y, n > 0 ? 0 : -1, 0, ultima);
            y += l.titulo.altura;
        }
        if (l.cabecalhoColunas.existe) {
            poe(l.cabecalhoColunas, y, n > 0 ? 0 : -1, 0, ultima);
            y += l.cabecalhoColunas.altura;
        }
        topo = y;
    };

    // `junto` is the height that must fit after the band on the same page (a group header keeps
    // its first row). A band that cannot fit even on an empty page goes on one all the same.
    auto coloca = [&](const TBandaRelatorio& b, qsizetype linha, qsizetype ini, qsizetype fim, double junto) {
        if (!b.existe)
            return;
        if (y + b.altura + junto > limite + kFolga && y > topo + kFolga)
            abre();
        poe(b, y, linha, ini, fim);
        y += b.altura;
    };

    const qsizetype grupos = l.grupos.size();
    QList<int> colunaGrupo;
    for (const TGrupoRelatorio& g : l.grupos)
        colunaGrupo << dados.Coluna(g.campo);
    // Row i opens group g when its value, or an outer group's, differs from the row before.
    auto abreGrupo = [&](qsizetype i, qsizetype g) {
        if (i == 0)
            return true;
        for (qsizetype k = 0; k <= g; ++k)
            if (dados.Valor(i, colunaGrupo[k]) != dados.Valor(i - 1, colunaGrupo[k]))
                return true;
        return false;
    };

    abre();
    QList<qsizetype> iniGrupo(grupos, 0);
    for (qsizetype i = 0; i < n; ++i) {
        qsizetype primeiro = grupos;
        for (qsizetype g = 0; g < grupos; ++g)
            if (abreGrupo(i, g)) {
                primeiro = g;
                break;
            }
        for (qsizetype g = primeiro; g < grupos; ++g) {
            iniGrupo[g] = i;
            qsizetype fimGrupo = i;
            while (fimGrupo < ultima && !abreGrupo(fimGrupo + 1, g))
                ++fimGrupo;
            double junto = l.detalhe.existe ? l.detalhe.altura : 0;
            for (qsizetype k = g + 1; k < grupos; ++k)
                if (l.grupos[k].cabecalho.existe)
                    junto += l.grupos[k].cabecalho.altura;
            coloca(l.grupos[g].cabecalho, i, i, fimGrupo, junto);
        }
        if (l.detalhe.existe) {
            coloca(l.detalhe, i, i, i, 0);
            if (iniPag < 0)
                iniPag = i;
            fimPag = i;
        }
        for (qsizetype g = grupos - 1; g >= 0; --g)
            if (i == ultima || abreGrupo(i + 1, g))
                coloca(l.grupos[g].rodape, i, iniGrupo[g], i, 0);
    }
    coloca(l.resumo, ultima, 0, ultima, 0);
    fecha();
}

int TRelatorio::Paginas()
{
    QList<TPagina> paginas;
    double alturaBobina = 0;
    return pagina(paginas, alturaBobina) ? int(paginas.size()) : 0;
}

namespace {

// The layout's page on the device; the margins the device keeps for itself are made up by moving
// the drawing, so that positions on paper stay those of the layout.
bool ajustaPagina(QPagedPaintDevice& d, const TLayoutRelatorio& l, double alturaBobina, TEscala& escala)
{
    const QPageSize tamanho =
        l.bobina ? QPageSize(QSizeF(l.tamanho.width(), alturaBobina), QPageSize::Millimeter, QStringLiteral("Bobina"),
                             QPageSize::ExactMatch)
                 : QPageSize(l.tamanho, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    if (!d.setPageLayout(QPageLayout(tamanho, l.orientacao, l.margens, QPageLayout::Millimeter))) {
        if (!d.setPageSize(tamanho) || !d.setPageOrientation(l.orientacao))
            return false;
        d.setPageMargins(l.margens, QPageLayout::Millimeter);
    }
    const QMarginsF reais = d.pageLayout().margins(QPageLayout::Millimeter);
    escala.origemMm = QPointF(l.margens.left() - reais.left(), l.margens.top() - reais.top());
    escala.pxMmX = d.logicalDpiX() / 25.4;
    escala.pxMmY = d.logicalDpiY() / 25.4;
    return true;
}

} // namespace

bool TRelatorio::Desenha(QPagedPaintDevice& dispositivo)
{
    QList<TPagina> paginas;
    double alturaBobina = 0;
    if (!pagina(paginas, alturaBobina))
        return false;
    const TLayoutRelatorio& l = *m_layout;
    TEscala escala;
    if (!ajustaPagina(dispositivo, l, alturaBobina, escala)) {
        m_erro = QStringLiteral("o destino não aceita a página do relatório");
        return false;
    }
    QPainter p;
    if (!p.begin(&dispositivo)) {
        m_erro = QStringLiteral("não foi possível desenhar no destino do relatório");
        return false;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    auto total = [&](const TItemRelatorio& it, const TColocada& c) -> QVariant {
        const TDadosRelatorio& dados = *c.dados;
        const int coluna = it.campo.isEmpty() ? -1 : dados.Coluna(it.campo);
        qsizetype contagem = 0, numeros = 0;
        double soma = 0, minimo = 0, maximo = 0;
        for (qsizetype r = c.ini; r <= c.fim; ++r) {
            const QVariant v = dados.Valor(r, coluna);
            if (it.funcao == TItemRelatorio::TFuncao::Contagem) {
                if (coluna < 0 || !v.isNull())
                    ++contagem;
                continue;
            }
            double d = 0;
            if (!numero(v, d))
                continue;
            soma += d;
            minimo = numeros == 0 ? d : std::min(minimo, d);
            maximo = numeros == 0 ? d : std::max(maximo, d);
            ++numeros;
        }
        switch (it.funcao) {
        case TItemRelatorio::TFuncao::Contagem:
            return contagem;
        case TItemRelatorio::TFuncao::Soma:
            return soma;
        case TItemRelatorio::TFuncao::Media:
            return numeros ? QVariant(soma / double(numeros)) : QVariant();
        case TItemRelatorio::TFuncao::Minimo:
            return numeros ? QVariant(minimo) : QVariant();
        case TItemRelatorio::TFuncao::Maximo:
            return numeros ? QVariant(maximo) : QVariant();
        }
        return {};
    };

    const QString totalPaginas = QString::number(paginas.size());
    for (qsizetype k = 0; k < paginas.size(); ++k) {
        if (k > 0 && !dispositivo.newPage()) {
            m_erro = QStringLiteral("o destino do relatório recusou uma nova página");
            return false;
        }
        for (const TColocada& c : paginas.at(k).bandas) {
            for (const TItemRelatorio& it : c.banda->itens) {
                if (!it.visivel.isEmpty() && !ligado(m_parametros.value(it.visivel)))
                    continue;
                const double largura = it.largura >= 0 ? it.largura : std::max(0.0, l.LarguraUtil() - it.x);
                const double altura = it.altura >= 0 ? it.altura : std::max(0.0, c.banda->altura - it.y);
                const QRectF r = escala.Retangulo(it.x, c.y + it.y, largura, altura);
                using T = TItemRelatorio::TTipo;
                switch (it.tipo) {
                case T::Linha:
                case T::Caixa: {
                    QPen caneta(it.cor);
                    caneta.setWidthF(it.espessura * escala.pxMmX);
                    p.setPen(it.espessura > 0 ? caneta : QPen(Qt::NoPen));
                    if (it.tipo == T::Linha) {
                        p.drawLine(escala.Ponto(it.x, c.y + it.y), escala.Ponto(it.x2, c.y + it.y2));
                    } else {
                        p.setBrush(it.preenchimento.isValid() ? QBrush(it.preenchimento) : QBrush(Qt::NoBrush));
                        p.drawRect(r);
                        p.setBrush(Qt::NoBrush);
                    }
                    break;
                }
                case T::Imagem: {
                    const QImage img = imagemDe(it.campo.isEmpty() ? m_parametros.value(it.parametro)
                                                                   : c.dados->Valor(c.linha, it.campo));
                    if (img.isNull() || r.isEmpty())
                        break;
                    QRectF alvo = r;
                    if (it.proporcional) {
                        alvo.setSize(QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio));
                        if (it.alinhamento & Qt::AlignHCenter)
                            alvo.moveLeft(r.left() + (r.width() - alvo.width()) / 2);
                        else if (it.alinhamento & Qt::AlignRight)
                            alvo.moveRight(r.right());
                    }
                    p.drawImage(alvo, img);
                    break;
                }
                default: {
                    QString texto;
                    if (it.tipo == T::Texto) {
                        texto = it.texto;
                        texto.replace(QStringLiteral("{pagina}"), QString::number(k + 1));
                        texto.replace(QStringLiteral("{paginas}"), totalPaginas);
                    } else if (it.tipo == T::Campo) {
                        texto = Formata(c.dados->Valor(c.linha, it.campo), it.formato);
                    } else if (it.tipo == T::Parametro) {
                        texto = Formata(m_parametros.value(it.parametro), it.formato);
                    } else {
                        texto = Formata(total(it, c), it.formato);
                    }
                    if (texto.isEmpty())
                        break;
                    p.setFont(fonteQt(it.fonte));
                    p.setPen(it.cor);
                    const int flags = int(it.alinhamento) |
                                      (it.quebra ? int(Qt::AlignTop | Qt::TextWordWrap) : int(Qt::AlignVCenter));
                    p.drawText(r, flags, texto);
                    break;
                }
                }
            }
        }
    }
    if (!p.end()) {
        m_erro = QStringLiteral("não foi possível terminar o relatório");
        return false;
    }
    return true;
}

bool TRelatorio::Imprime(QPrinter& impressora)
{
    return Desenha(impressora);
}

std::unique_ptr<QPrinter> TRelatorio::impressora(const QPrinterInfo* destino)
{
    QList<TPagina> paginas;
    double alturaBobina = 0;
    if (!pagina(paginas, alturaBobina))
        return nullptr;
    // The dialogs open on the report's own paper.
    auto p = destino ? std::make_unique<QPrinter>(*destino, QPrinter::HighResolution)
                     : std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setDocName(m_layout->descricao);
    TEscala escala;
    ajustaPagina(*p, *m_layout, alturaBobina, escala);
    return p;
}

bool TRelatorio::Imprime(QWidget* pai)
{
    const std::unique_ptr<QPrinter> p = impressora();
    if (!p)
        return false;
    QPrintDialog dlg(p.get(), pai);
    dlg.setObjectName(QStringLiteral("ImprimeRelatorio"));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return Desenha(*p);
}

bool TRelatorio::ImprimePadrao(int iCopias)
{
    m_erro.clear();
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull()) {
        m_erro = QStringLiteral("Nenhuma impressora padrão está instalada neste computador. Instale uma impressora "
                                "e defina-a como padrão para imprimir.");
        return false;
    }
    const std::unique_ptr<QPrinter> p = impressora(&padrao);
    if (!p)
        return false;
    p->setCopyCount(std::max(1, iCopias));
    return Desenha(*p);
}

bool TRelatorio::Visualiza(QWidget* pai, int iCopias)
{
    const std::unique_ptr<QPrinter> p = impressora();
    if (!p)
        return false;
    p->setCopyCount(std::max(1, iCopias));
    return VisualizaPaginas(*p, m_layout->descricao.isEmpty() ? m_layout->nome : m_layout->descricao,
                            [this](QPagedPaintDevice& alvo) { return Desenha(alvo); }, pai);
}

bool TRelatorio::IniciaA4Retrato(QPagedPaintDevice& d, QPainter& p)
{
    if (auto* impressora = dynamic_cast<QPrinter*>(&d))
        impressora->setFullPage(true);
    d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return p.begin(&d);
}

bool TRelatorio::VisualizaPaginas(QPrinter& impressora, const QString& sTitulo, const TDesenhoPaginas& desenha,
                                  QWidget* pai)
{
    // The preview belongs to the window that opened it, the one in use when the caller names
    // none: a modal preview of no window may open behind the open windows, and the program then
    // looks frozen. It comes to the front once shown.
    QWidget* dono = pai ? pai->window() : QApplication::activeModalWidget();
    if (!dono)
        dono = QApplication::activeWindow();
    // On the heap: a window it belongs to that goes while it is open takes it along.
    const QPointer<QPrintPreviewDialog> dlg = new QPrintPreviewDialog(&impressora, dono);
    dlg->setObjectName(QStringLiteral("VisualizaRelatorio"));
    TrazAFrenteDepois(dlg);
    dlg->setWindowTitle(sTitulo);
    dlg->resize(900, 700);
    bool ok = true;
    QObject::connect(dlg, &QPrintPreviewDialog::paintRequested, dlg,
                     [&desenha, &ok](QPrinter* alvo) { ok = desenha(*alvo) && ok; });
    dlg->exec();
    delete dlg.data();
    return ok;
}

bool TRelatorio::VisualizaCarregado(std::unique_ptr<TRelatorio> r, QString& erro, QWidget* pai, int iCopias)
{
    if (!r)
        return false;
    if (!r->Visualiza(pai, iCopias)) {
        erro = r->Erro();
        return false;
    }
    return true;
}

bool TRelatorio::GeraPDFCarregado(std::unique_ptr<TRelatorio> r, const QString& sCaminho, QString& erro)
{
    if (!r)
        return false;
    if (!r->GeraPDF(sCaminho)) {
        erro = r->Erro();
        return false;
    }
    return QFileInfo::exists(CaminhoPDF(sCaminho));
}

std::unique_ptr<TRelatorio> TRelatorio::Carrega(TDMPrincipal& principal, const QString& sLayout,
                                                const std::function<TDadosRelatorio()>& dados, QString& erro)
{
    erro.clear();
    auto r = std::make_unique<TRelatorio>(principal, sLayout);
    if (!r->Valido()) {
        erro = r->Erro();
        return nullptr;
    }
    try {
        r->DefineDados(dados());
    } catch (const TErroBanco& e) {
        erro = e.Mensagem();
        return nullptr;
    }
    return r;
}

bool TRelatorio::Emite(TDMPrincipal& principal, const QString& sLayout, const std::function<bool(TRelatorio&)>& prepara,
                       const std::function<bool(TRelatorio&)>& saida, QString& erro)
{
    erro.clear();
    TRelatorio r(principal, sLayout);
    if (!r.Valido()) {
        erro = r.Erro();
        return false;
    }
    if (!prepara(r)) {
        if (erro.isEmpty())
            erro = r.Erro();
        return false;
    }
    const bool ok = saida(r);
    erro = r.Erro();
    return ok;
}

bool TRelatorio::GeraPDF(const QString& sCaminho)
{
    if (!m_layout)
        return false;
    m_erro.clear();
    const QString caminho = CaminhoPDF(sCaminho);
    if (QFileInfo::exists(caminho) &&
        !m_principal.Mensagens().Pergunta(
            QStringLiteral("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"),
            QStringLiteral("Pergunta")))
        return false;
    if (!GravaPDF(caminho, m_layout->descricao, [this](QPagedPaintDevice& alvo) { return Desenha(alvo); }, m_erro))
        return false;
    return QFileInfo::exists(caminho);
}

bool TRelatorio::GravaPDF(const QString& sCaminho, const QString& sTitulo, const TDesenhoPaginas& desenha, QString& erro)
{
    // The old file stays until the new one is whole: a report that fails halfway leaves it be.
    QSaveFile arquivo(sCaminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        erro = arquivo.errorString();
        return false;
    }
    {
        QPdfWriter pdf(&arquivo);
        pdf.setTitle(sTitulo);
        pdf.setCreator(QStringLiteral("Quellox"));
        pdf.setResolution(300);
        if (!desenha(pdf)) {
            arquivo.cancelWriting();
            return false;
        }
    }
    if (!arquivo.commit()) {
        erro = arquivo.errorString();
        return false;
    }
    return true;
}
