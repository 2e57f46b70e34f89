#pragma once
// The header picture every printed document carries: CABECALHO.bmp (and the same picture as
// CABECALHO.jpg) in the installation folder. It is made either automatically from the company's
// data, with the fonts and colours chosen in the company register, or from the composition of the
// simple header designer (TAB_CAB_ECA_LHO).
#include "ui/ImagemCabecalho.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QPainter;
class QRect;
class TDMPrincipal;
class TRelatorio;

namespace Cabecalho {

// The picture's size in pixels: the designer's preview panel.
constexpr int kLargura = 713;
constexpr int kAltura = 157;

// Where the files are, or go when there are none (an existing name is matched in any case).
QString CaminhoBmp();
QString CaminhoJpg();

// Puts the picture in place of CABECALHO.bmp and CABECALHO.jpg (JPEG at quality 100), never
// half-replaced: ImagemCabecalho::GravaArquivos at kLargura x kAltura.
bool GravaArquivos(const QImage& imagem, QString* erro = nullptr);

// Fonts as the system keeps them: name, size in points and styles, "Arial,10,[fsBold]".
using ImagemCabecalho::FonteParaTexto;
using ImagemCabecalho::TextoParaFonte;

// How an image box shows its picture ("S" flags of the designer's row).
using ImagemCabecalho::TAjuste;
using ImagemCabecalho::DesenhaImagem;

} // namespace Cabecalho

// ---- the automatic header ----------------------------------------------------------------------

// One text of the automatic header: the company register's preview label of that name.
struct TRotuloCabecalho {
    QString nome; // "clNomeZev" ...
    QString texto;
    QFont fonte;
    QColor cor;
};

class TCabecalhoAutomatico {
public:
    explicit TCabecalhoAutomatico(TDMPrincipal& principal) : m_p(principal) {}

    // The window whose storage keeps the labels' fonts and colours, and the labels' kind there.
    static const QString kJanela; // "frmCadAuto"
    static const QString kTipoRotulo;
    // The eleven labels, row by row as they are laid out (several labels share a row).
    static const QList<QStringList>& Linhas();
    static QStringList Rotulos();
    // The labels' texts from the company's columns (CM_RAZ_SOC ...), by label name.
    static QHash<QString, QString> Textos(const std::function<QString(const QString& coluna)>& campo);
    static QFont FontePadrao(const QString& rotulo);

    // The labels with the company row's texts and the fonts and colours kept in the storage.
    QList<TRotuloCabecalho> Le();
    // The company row's texts as a printed form lays them out in its text fields, for a form
    // printed without the header picture: clNomeZev, clEspec, clEnd (with the postal code),
    // clBai, clCidade, clTel, clDocs (IE and CNPJ) and clEmail (with the site).
    void DefineTextos(TRelatorio& r);
    static QImage Desenha(const QList<TRotuloCabecalho>& rotulos);

    // The header renderer: when the documents use the automatic header ("AUTO") the picture files
    // are made again from the company data. Nothing happens in "MONT" mode, where the picture is
    // the one assembled. False, with the reason, when the files could not be written.
    bool Atualiza(QString* erro = nullptr);
    // Reads CM_USA_CAB afresh; empty counts as "AUTO".
    QString UsaCab();

private:
    TDMPrincipal& m_p;
};

// ---- the simple header designer's composition --------------------------------------------------

struct TLinhaCab {
    QString texto;
    int topo = 0;
    QString cor;         // "RRGGBB"
    QString alinhamento; // "taCenter", "taLeftJustify", "taRightJustify"
    QString fonte;       // "Arial,10,[]"
    bool operator==(const TLinhaCab&) const = default;
};

struct TComposicaoCab {
    std::array<TLinhaCab, 4> linhas;
    QString borda;        // "S": a border along the edges
    int larguraBorda = 1; // pixels
    QString usaImagem;    // "S": one picture fills the header instead of lines and logo
    QByteArray logo;      // picture file bytes (BMP when chosen here)
    QString logoCnt, logoStr, logoPro;
    QByteArray imagem;
    QString imgCnt, imgStr, imgPro;
    bool operator==(const TComposicaoCab&) const = default;
};

class TMontCabSimpli {
public:
    explicit TMontCabSimpli(TDMPrincipal& principal) : m_p(principal) {}

    // Reads the row; an empty table first gets the suggested composition.
    void Abre();
    // The copy being edited and whether it differs from the saved row.
    TComposicaoCab Composicao;
    bool Modificado() const { return !(Composicao == m_gravada); }
    bool Salva();   // writes the row and commits; false (the error shown) when the database refuses
    void Cancela(); // back to the saved row
    // Leaving a text, top, alignment or border-width box saves a changed row; Enter in one of
    // them also switches the border on.
    void SaiDoCampo();
    void EnterNoCampo();

    // The picture as the preview shows it, kLargura x kAltura.
    static QImage Desenha(const TComposicaoCab& composicao);

    // "Utilizar novo cabeçalho": after the question, the preview becomes the picture files. False
    // when refused or when the files could not be written (then the old ones stay, error shown).
    bool UtilizaNovoCabecalho();
    // "Salvar alterações": the picture files (with their question), then the row, saved whatever
    // the answer.
    bool SalvaAlteracoes();
    // Closing: unsaved changes are saved or dropped as the user answers. False when a save failed
    // (the window then stays open).
    bool Fecha();

    // Pictures chosen in the designer; a null image is one that could not be read.
    bool DefineLogo(const QImage& imagem);
    void RemoveLogo();
    // The whole-header picture: choosing one first switches "Usar imagem" on and saves it, so
    // that it stays on when the file dialog is then cancelled; the picture itself stays pending.
    bool LigaImagem();
    bool DefineImagem(const QImage& imagem);
    void RemoveImagem();

    static TComposicaoCab Sugestao();

private:
    TDMPrincipal& m_p;
    TComposicaoCab m_gravada;
    int m_chave = -1;
};
