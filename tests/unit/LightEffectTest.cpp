/*
 * Checks that a light stores its colour, position and power and passes them as uniforms to a
 * shader pair found through the working folder. Most tests write small shaders into a temporary
 * folder, make it the working folder, call Init and read the values straight back from the GL
 * program. That reading needs an active GL context, which the fixture holds for the length of each
 * test. One test makes loading fail on purpose, and the last runs on the real shader files of the
 * build.
 */
#include "TempDir.hpp"

#include "game/LightEffect.hpp"

#include <SFML/System/Err.hpp>
#include <SFML/Window/Context.hpp>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>

using Vexa::LightEffect;

namespace {

const char* const kVertexShader = R"(
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
)";

// All three uniforms take part in the output colour. A GLSL compiler may drop an unused uniform,
// which would then have no location to read from.
const char* const kFragmentShader = R"(
uniform vec2 lightPosition;
uniform float power;
uniform vec4 lightColor;
void main()
{
    float distance = length(gl_FragCoord.xy - lightPosition);
    gl_FragColor = gl_Color + lightColor * power / (distance + 1.0);
}
)";

// Reads a uniform back from the GL program, the way the driver holds it.
class UniformReader {
public:
    // The GL entry points are looked up at run time, so a context must be active here. The program
    // handle is copied: a reader is good only while the shader keeps that program.
    explicit UniformReader(const sf::Shader& shader)
        : program(shader.getNativeHandle())
        , getLocation(reinterpret_cast<GetLocation>(sf::Context::getFunction("glGetUniformLocation")))
        , getValues(reinterpret_cast<GetValues>(sf::Context::getFunction("glGetUniformfv")))
    {
    }

    // GL answers -1 for a name that is not an active uniform of the program.
    int Location(const char* name) const { return getLocation(program, name); }

    std::array<float, 4> Read(const char* name) const
    {
        // Four floats hold the largest uniform read here, a vec4. A float or a vec2 fills only the
        // first one or two, and the rest stay 0.
        std::array<float, 4> values{};
        getValues(program, Location(name), values.data());
        return values;
    }

private:
    using GetLocation = int (*)(unsigned int, const char*);
    using GetValues = void (*)(unsigned int, int, float*);

    unsigned int program;
    GetLocation getLocation;
    GetValues getValues;
};

class LightEffectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sf::Shader::isAvailable()); }

    void WriteShaders(const std::string& vertex, const std::string& fragment)
    {
        dir.Write(LightEffect::kVertexFile, vertex);
        dir.Write(LightEffect::kFragmentFile, fragment);
    }

    // Lives as long as the fixture, so lights local to a test body are destroyed while a context
    // still exists.
    sf::Context context;
    TempDir dir;
};

TEST_F(LightEffectTest, StartsBlackAtTheOriginWithPowerTen)
{
    LightEffect light;
    EXPECT_EQ(light.GetColor(), sf::Color(0, 0, 0, 255));
    EXPECT_EQ(light.GetPosition(), sf::Vector2f(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(light.GetPower(), 10.0f);
}

TEST_F(LightEffectTest, InitSendsPositionPowerAndColourInZeroToOne)
{
    WriteShaders(kVertexShader, kFragmentShader);
    WorkingDirectory cwd(dir.path);
    LightEffect light;
    light.Init(sf::Color::White, {400.0f, 300.0f}, 2.0f);

    // A handle of 0 means no program was built; stop here, as there would be no uniforms to read.
    ASSERT_NE(light.GetShader().getNativeHandle(), 0u);
    const UniformReader uniforms(light.GetShader());
    const auto position = uniforms.Read("lightPosition");
    EXPECT_FLOAT_EQ(position[0], 400.0f);
    EXPECT_FLOAT_EQ(position[1], 300.0f);
    EXPECT_FLOAT_EQ(uniforms.Read("power")[0], 2.0f);
    EXPECT_EQ(uniforms.Read("lightColor"), (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(light.GetColor(), sf::Color::White);
    EXPECT_EQ(light.GetPosition(), sf::Vector2f(400.0f, 300.0f));
    EXPECT_FLOAT_EQ(light.GetPower(), 2.0f);
}

TEST_F(LightEffectTest, EachSetterStoresAndSendsItsUniform)
{
    WriteShaders(kVertexShader, kFragmentShader);
    WorkingDirectory cwd(dir.path);
    LightEffect light;
    light.Init(sf::Color::White, {400.0f, 300.0f}, 2.0f);
    // One reader serves the whole test, because the setters change values in the same program and
    // do not build a new one.
    const UniformReader uniforms(light.GetShader());

    light.SetPosition({910.0f, 560.0f});
    EXPECT_EQ(light.GetPosition(), sf::Vector2f(910.0f, 560.0f));
    EXPECT_FLOAT_EQ(uniforms.Read("lightPosition")[1], 560.0f);

    light.SetPower(2000.0f);
    EXPECT_FLOAT_EQ(light.GetPower(), 2000.0f);
    EXPECT_FLOAT_EQ(uniforms.Read("power")[0], 2000.0f);

    // The per-step colour is 1 on the 0-255 scale: 1/255 reaches the shader, not 1.0.
    light.SetColor(sf::Color(1, 1, 1, 1));
    EXPECT_EQ(light.GetColor(), sf::Color(1, 1, 1, 1));
    for (float channel : uniforms.Read("lightColor"))
        EXPECT_FLOAT_EQ(channel, 1.0f / 255.0f);

    light.SetColor(sf::Color::Red);
    EXPECT_EQ(uniforms.Read("lightColor"), (std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(LightEffectTest, ShadersThatDoNotLoadLeaveALightThatStillStoresItsValues)
{
    struct Case {
        const char* what;
        bool write;
        const char* fragment;
    };
    const Case cases[] = {
        {"missing files", false, ""},
        {"a fragment shader that does not compile", true, "void main() { gl_FragColor = nonsense; }"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so the missing files case cannot find shaders from another
        // one.
        TempDir folder;
        if (c.write) {
            folder.Write(LightEffect::kVertexFile, kVertexShader);
            folder.Write(LightEffect::kFragmentFile, c.fragment);
        }
        WorkingDirectory cwd(folder.path);
        std::ostringstream sfmlErrors;
        std::streambuf* previous = sf::err().rdbuf(sfmlErrors.rdbuf());

        LightEffect light;
        light.Init(sf::Color::White, {400.0f, 300.0f}, 2.0f);
        light.SetPosition({1.0f, 2.0f});
        light.SetPower(3.0f);
        light.SetColor(sf::Color::Red);
        // Put the old buffer back before sfmlErrors goes out of scope, or sf::err() would keep a
        // pointer to a destroyed buffer.
        sf::err().rdbuf(previous);

        EXPECT_EQ(light.GetShader().getNativeHandle(), 0u) << c.what;
        EXPECT_EQ(light.GetPosition(), sf::Vector2f(1.0f, 2.0f)) << c.what;
        EXPECT_FLOAT_EQ(light.GetPower(), 3.0f) << c.what;
        EXPECT_EQ(light.GetColor(), sf::Color::Red) << c.what;
        EXPECT_NE(sfmlErrors.str(), "") << c.what << ": SFML says why";
    }
}

// The game's own shader pair, from the generated Resources/ of the build.
TEST_F(LightEffectTest, ShippedShadersCompileAndDeclareTheThreeUniforms)
{
    // The path is relative and this test sets no working folder, so it depends on where the tests
    // are started.
    ASSERT_TRUE(std::filesystem::exists(LightEffect::kFragmentFile)) << "run from the build folder";
    LightEffect light;
    light.Init(sf::Color::White, {400.0f, 300.0f}, 2.0f);

    ASSERT_NE(light.GetShader().getNativeHandle(), 0u);
    const UniformReader uniforms(light.GetShader());
    for (const char* name : {"lightPosition", "power", "lightColor"})
        EXPECT_GE(uniforms.Location(name), 0) << name;
    EXPECT_FLOAT_EQ(uniforms.Read("power")[0], 2.0f);
}

} // namespace
